-- Firearm-licence fitness certificates of an employee, each on a baseline
-- examination of the kind "Fegyverviselési".
CREATE TABLE dolgozo_lofalk (
  dolgozo_lofalk_kod serial PRIMARY KEY,
  dolgozo_lofalk_pkod integer REFERENCES partner (partner_kod),
  dolgozo_lofalk_tkod integer REFERENCES telephely (telephely_kod),
  dolgozo_lofalk_dkod integer REFERENCES dolgozo (dolgozo_kod),
  dolgozo_lofalk_akod integer REFERENCES dolgozo_alap (dolgozo_alap_kod),
  naploszam varchar(30),
  kelthely varchar(60),
  datum_kelt date,
  datum_ervenyes date,
  ervenyes varchar(2),
  fokozat varchar(20),
  csoport varchar(30),
  tipus varchar(20),
  alkalmas varchar(60),
  szemelyi boolean,
  munkahely boolean,
  feorszam varchar(10),
  feorszoveg varchar(150),
  engedely varchar(40),
  masodorvos varchar(40),
  masodstatus varchar(120),
  megjegyzes varchar(120),
  alairas_nev varchar(45),
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX dolgozo_lofalk_dkod_idx ON dolgozo_lofalk (dolgozo_lofalk_dkod, datum_kelt);
-- The journals and the annual statistics read a period's rows by date.
CREATE INDEX dolgozo_lofalk_datum_idx ON dolgozo_lofalk (datum_kelt);
