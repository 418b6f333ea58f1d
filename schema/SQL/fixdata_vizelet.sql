-- Catalogue of urine tests (read only; the laboratory request copies a test
-- with its unit and reference limits into its result lines). A small excerpt
-- of the routine urine test strip and its usual limits. 9 rows.
CREATE TABLE fixdata_vizelet (
  fixdata_vizelet_kod serial PRIMARY KEY,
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

INSERT INTO fixdata_vizelet (megnevezes, rovidites, egyseg, refalso, reffelso) VALUES
  ('Fajsúly', 'FS', 'g/ml', '1,005', '1,030'),
  ('pH', 'PH', NULL, '5,0', '8,0'),
  ('Fehérje', 'PROT', 'g/l', '0', '0,15'),
  ('Glükóz', 'GLU', 'mmol/l', '0', '0,8'),
  ('Keton', 'KET', 'mmol/l', '0', '0,5'),
  ('Bilirubin', 'BIL', 'µmol/l', '0', '3,4'),
  ('Urobilinogén', 'UBG', 'µmol/l', '0', '17'),
  ('Vörösvérsejt', 'ERY', '/µl', '0', '5'),
  ('Fehérvérsejt', 'LEU', '/µl', '0', '10');
