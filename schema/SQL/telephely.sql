-- Sites of a partner; the first one in key order is the head office.
CREATE TABLE telephely (
  telephely_kod serial PRIMARY KEY,
  telephely_pkod integer REFERENCES partner (partner_kod),
  nev varchar(80),
  isz varchar(4),
  telepules varchar(80),
  cim varchar(80),
  telefon varchar(15),
  fax varchar(15),
  kapcsolat varchar(80),
  feljegyzes text,
  megszunt boolean,
  datum_megszunt date,
  statusz varchar(10),
  email varchar(100),
  ellenorzes boolean,
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
