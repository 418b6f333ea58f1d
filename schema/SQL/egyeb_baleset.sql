-- Work-accident declarations of an employee.
CREATE TABLE egyeb_baleset (
  egyeb_baleset_kod serial PRIMARY KEY,
  egyeb_baleset_pkod integer NOT NULL REFERENCES partner (partner_kod),
  egyeb_baleset_tkod integer NOT NULL REFERENCES telephely (telephely_kod),
  egyeb_baleset_dkod integer NOT NULL REFERENCES dolgozo (dolgozo_kod),
  feorszam varchar(10),
  feorszoveg varchar(150),
  kelthely varchar(60),
  datum_kelt date,
  datum_baleset date,
  baleset_ora varchar(2),
  baleset_perc varchar(2),
  sulyossag varchar(15),
  reszvetel varchar(25),
  mbsorszam varchar(10),
  iktatoszam varchar(10),
  alairas_nev varchar(45),
  mbleiras text,
  mbeszrevetel text,
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX egyeb_baleset_dkod_idx ON egyeb_baleset (egyeb_baleset_dkod, datum_kelt);
