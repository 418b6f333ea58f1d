-- Machine-operator certificates of an employee, each on one baseline
-- examination, with up to five licence types.
CREATE TABLE dolgozo_egyebalk (
  dolgozo_egyebalk_kod serial PRIMARY KEY,
  dolgozo_egyebalk_pkod integer NOT NULL REFERENCES partner (partner_kod),
  dolgozo_egyebalk_tkod integer NOT NULL REFERENCES telephely (telephely_kod),
  dolgozo_egyebalk_dkod integer NOT NULL REFERENCES dolgozo (dolgozo_kod),
  dolgozo_egyebalk_akod integer NOT NULL REFERENCES dolgozo_alap (dolgozo_alap_kod),
  naploszam varchar(30),
  datum_kelt date,
  kelthely varchar(60),
  alairas_nev varchar(45),
  munkahely boolean,
  fajta varchar(60),
  alkalmas varchar(60),
  datum_ervenyes date,
  engedely1 varchar(250),
  engedely2 varchar(250),
  engedely3 varchar(250),
  engedely4 varchar(250),
  engedely5 varchar(250),
  engedelyszam varchar(30),
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX dolgozo_egyebalk_dkod_idx ON dolgozo_egyebalk (dolgozo_egyebalk_dkod, datum_kelt);
