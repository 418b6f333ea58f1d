-- Driver fitness opinions of an employee, each on a baseline examination of
-- the kind "Gépjárművezetői"; teszt holds the sleep questionnaire's answers.
CREATE TABLE dolgozo_gepalk (
  dolgozo_gepalk_kod serial PRIMARY KEY,
  dolgozo_gepalk_pkod integer NOT NULL REFERENCES partner (partner_kod),
  dolgozo_gepalk_tkod integer NOT NULL REFERENCES telephely (telephely_kod),
  dolgozo_gepalk_dkod integer NOT NULL REFERENCES dolgozo (dolgozo_kod),
  dolgozo_gepalk_akod integer NOT NULL REFERENCES dolgozo_alap (dolgozo_alap_kod),
  naploszam varchar(30),
  kelthely varchar(60),
  datum_kelt date,
  datum_ervenyes date,
  fokozat varchar(20),
  csoport varchar(30),
  vezeto varchar(30),
  alkalmas varchar(60),
  kategoria varchar(60),
  korlatozas1 varchar(250),
  korlatozas2 varchar(250),
  korlatozas3 varchar(250),
  megjegyzes varchar(250),
  munkahely boolean,
  alairas_nev varchar(45),
  teszt varchar(26),
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX dolgozo_gepalk_dkod_idx ON dolgozo_gepalk (dolgozo_gepalk_dkod, datum_kelt);
-- The journals and the annual statistics read a period's rows by date.
CREATE INDEX dolgozo_gepalk_datum_idx ON dolgozo_gepalk (datum_kelt);
