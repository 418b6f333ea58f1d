-- Occupational disease and exposure codes of the European schedule of occupational
-- diseases (read only; the exposure-code picker builds its tree from them): group
-- rows (masol "1") and code rows (masol "0") in key order. A small excerpt. 31 rows.
CREATE TABLE fixdata_expozicio (
  fixdata_expozicio_kod serial PRIMARY KEY,
  eukod varchar(10),
  hukod varchar(10),
  szoveg varchar(250),
  masol varchar(1),
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);

INSERT INTO fixdata_expozicio (eukod, szoveg, masol) VALUES
  (NULL, '1. Vegyi anyagok által okozott betegségek', '1'),
  ('100', 'Akrilnitril', '0'),
  ('101', 'Arzén és vegyületei', '0'),
  ('102', 'Berillium és vegyületei', '0'),
  ('103.01', 'Szén-monoxid', '0'),
  ('103.02', 'Foszgén', '0'),
  ('104.01', 'Hidrogén-cianid', '0'),
  ('105', 'Kadmium és vegyületei', '0'),
  ('106', 'Króm és vegyületei', '0'),
  ('107', 'Higany és vegyületei', '0'),
  ('108', 'Mangán és vegyületei', '0'),
  ('110', 'Nikkel és vegyületei', '0'),
  ('112', 'Ólom és vegyületei', '0'),
  ('124', 'Formaldehid', '0'),
  (NULL, '3. Az 1. és 2. pontban fel nem sorolt anyagok belégzése által okozott betegségek', '1'),
  ('301.11', 'Szilikózis', '0'),
  ('301.21', 'Azbesztózis', '0'),
  ('301.22', 'Azbesztpor belégzése okozta mesothelioma', '0'),
  (NULL, '4. Fertőző és parazitás betegségek', '1'),
  ('401', 'Állatról vagy állati maradványokról emberre terjedő fertőző és parazitás betegségek', '0'),
  ('402', 'Tetanusz', '0'),
  ('403', 'Brucellózis', '0'),
  ('404', 'Vírusos hepatitis', '0'),
  ('405', 'Tuberkulózis', '0'),
  (NULL, '5. Fizikai tényezők által okozott betegségek', '1'),
  ('502.01', 'Hősugárzás okozta szürkehályog', '0'),
  ('503', 'Zaj okozta halláskárosodás', '0'),
  ('504', 'Légköri túlnyomás vagy nyomáscsökkenés okozta betegségek', '0'),
  ('505.01', 'Mechanikai rezgés okozta csont- és ízületi betegségek a kézen és a csuklón', '0'),
  ('505.02', 'Mechanikai rezgés okozta érrendszeri (angioneurotikus) betegségek', '0'),
  ('508', 'Ionizáló sugárzás okozta betegségek', '0');
