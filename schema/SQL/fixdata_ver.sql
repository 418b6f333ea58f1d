-- Catalogue of blood tests (read only; the laboratory request copies a test
-- with its unit and adult reference limits into its result lines). A small
-- excerpt of common haematology and clinical chemistry tests. 24 rows.
CREATE TABLE fixdata_ver (
  fixdata_ver_kod serial PRIMARY KEY,
  megnevezes varchar(30),
  rovidites varchar(10),
  egyseg varchar(20),
  refalso varchar(5),
  reffelso varchar(5),
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);

INSERT INTO fixdata_ver (megnevezes, rovidites, egyseg, refalso, reffelso) VALUES
  ('Vörösvérsejtszám', 'RBC', 'T/l', '4,2', '5,8'),
  ('Hemoglobin', 'HGB', 'g/l', '120', '170'),
  ('Hematokrit', 'HTC', 'l/l', '0,36', '0,50'),
  ('Átlagos vvt-térfogat', 'MCV', 'fl', '80', '100'),
  ('Fehérvérsejtszám', 'WBC', 'G/l', '4,0', '10,0'),
  ('Thrombocytaszám', 'PLT', 'G/l', '150', '400'),
  ('Vérsüllyedés', 'WE', 'mm/h', '0', '20'),
  ('Glükóz (éhgyomri)', 'GLU', 'mmol/l', '3,9', '6,0'),
  ('Karbamid', 'CN', 'mmol/l', '2,8', '7,2'),
  ('Kreatinin', 'KREAT', 'µmol/l', '59', '104'),
  ('Húgysav', 'HUGYS', 'µmol/l', '202', '417'),
  ('Koleszterin (összes)', 'KOL', 'mmol/l', '0', '5,2'),
  ('HDL-koleszterin', 'HDL', 'mmol/l', '1,0', '2,0'),
  ('LDL-koleszterin', 'LDL', 'mmol/l', '0', '3,0'),
  ('Triglicerid', 'TG', 'mmol/l', '0', '1,7'),
  ('GOT (ASAT)', 'GOT', 'U/l', '0', '40'),
  ('GPT (ALAT)', 'GPT', 'U/l', '0', '40'),
  ('Gamma-GT', 'GGT', 'U/l', '0', '60'),
  ('Alkalikus foszfatáz', 'ALP', 'U/l', '40', '130'),
  ('Bilirubin (összes)', 'BI', 'µmol/l', '3,4', '21'),
  ('Nátrium', 'NA', 'mmol/l', '136', '145'),
  ('Kálium', 'K', 'mmol/l', '3,5', '5,1'),
  ('Vas', 'FE', 'µmol/l', '11', '28'),
  ('C-reaktív protein', 'CRP', 'mg/l', '0', '5');
