-- First-aid courses of an employee: place and date of issue, length in hours.
CREATE TABLE dolgozo_tanfolyam (
  dolgozo_tanfolyam_kod serial PRIMARY KEY,
  dolgozo_tanfolyam_pkod integer NOT NULL REFERENCES partner (partner_kod),
  dolgozo_tanfolyam_tkod integer NOT NULL REFERENCES telephely (telephely_kod),
  dolgozo_tanfolyam_dkod integer NOT NULL REFERENCES dolgozo (dolgozo_kod),
  kelthely varchar(60),
  datum_kelt date,
  ido varchar(3),
  megjegyzes text,
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX dolgozo_tanfolyam_dkod_idx ON dolgozo_tanfolyam (dolgozo_tanfolyam_dkod, datum_kelt);
