-- Medicines an employee takes or was prescribed.
CREATE TABLE dolgozo_gyogyszer (
  dolgozo_gyogyszer_kod serial PRIMARY KEY,
  dolgozo_gyogyszer_pkod integer NOT NULL REFERENCES partner (partner_kod),
  dolgozo_gyogyszer_tkod integer NOT NULL REFERENCES telephely (telephely_kod),
  dolgozo_gyogyszer_dkod integer NOT NULL REFERENCES dolgozo (dolgozo_kod),
  datum_kelt date,
  nev varchar(60),
  megjegyzes text,
  tipus varchar(30),
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX dolgozo_gyogyszer_dkod_idx ON dolgozo_gyogyszer (dolgozo_gyogyszer_dkod, datum_kelt);
