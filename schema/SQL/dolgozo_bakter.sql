-- Bacteriology requests of an employee, each on a baseline examination of the
-- kind "Vizsgálatkérés".
CREATE TABLE dolgozo_bakter (
  dolgozo_bakter_kod serial PRIMARY KEY,
  dolgozo_bakter_pkod integer NOT NULL REFERENCES partner (partner_kod),
  dolgozo_bakter_tkod integer NOT NULL REFERENCES telephely (telephely_kod),
  dolgozo_bakter_dkod integer NOT NULL REFERENCES dolgozo (dolgozo_kod),
  dolgozo_bakter_akod integer NOT NULL REFERENCES dolgozo_alap (dolgozo_alap_kod),
  naploszam varchar(30),
  feorszam varchar(10),
  feorszoveg varchar(150),
  ellatastipusa varchar(50),
  bekuldo_kod varchar(15),
  kelthely varchar(60),
  datum_kelt date,
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX dolgozo_bakter_dkod_idx ON dolgozo_bakter (dolgozo_bakter_dkod, datum_kelt);
-- The journals and the annual statistics read a period's rows by date.
CREATE INDEX dolgozo_bakter_datum_idx ON dolgozo_bakter (datum_kelt);
