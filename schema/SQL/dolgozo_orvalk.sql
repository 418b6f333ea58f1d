-- Occupational fitness opinions of an employee, each on one baseline
-- examination, with its verdict, restriction, validity and up to three jobs.
CREATE TABLE dolgozo_orvalk (
  dolgozo_orvalk_kod serial PRIMARY KEY,
  dolgozo_orvalk_pkod integer NOT NULL REFERENCES partner (partner_kod),
  dolgozo_orvalk_tkod integer NOT NULL REFERENCES telephely (telephely_kod),
  dolgozo_orvalk_dkod integer NOT NULL REFERENCES dolgozo (dolgozo_kod),
  dolgozo_orvalk_akod integer NOT NULL REFERENCES dolgozo_alap (dolgozo_alap_kod),
  naploszam varchar(30),
  datum_kelt date,
  kelthely varchar(60),
  alairas_nev varchar(45),
  munkahely boolean,
  fokozat varchar(20),
  fajta varchar(60),
  tipus varchar(10),
  alkalmas varchar(60),
  vizsgalatoka varchar(60),
  korlatozas varchar(250),
  datum_ervenyes date,
  feorszam varchar(10),
  feorszoveg varchar(150),
  feorszam1 varchar(10),
  feorszoveg1 varchar(150),
  feorszam2 varchar(10),
  feorszoveg2 varchar(150),
  hiv boolean,
  hcv boolean,
  hbv boolean,
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX dolgozo_orvalk_dkod_idx ON dolgozo_orvalk (dolgozo_orvalk_dkod, datum_kelt);
-- The journals and the annual statistics read a period's rows by date.
CREATE INDEX dolgozo_orvalk_datum_idx ON dolgozo_orvalk (datum_kelt);
-- The annual statistics look up the opinions still valid at the end of the year.
CREATE INDEX dolgozo_orvalk_ervenyes_idx ON dolgozo_orvalk (datum_ervenyes);
