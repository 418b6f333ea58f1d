-- Surgeries and specialist clinics to which employees are referred, shared by all partners.
CREATE TABLE fixdata_rendelok (
  fixdata_rendelok_kod serial PRIMARY KEY,
  nev varchar(80) NOT NULL,
  isz varchar(4),
  telepules varchar(60),
  cim varchar(80),
  terulet varchar(140),
  intezmenykod varchar(15),
  telefon varchar(15),
  pszicho boolean,
  szakrendelo boolean,
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
