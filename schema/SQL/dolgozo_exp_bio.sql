-- Biological parameters of a notification, measured in urine (vervizelet
-- true) or in blood.
CREATE TABLE dolgozo_exp_bio (
  dolgozo_exp_bio_kod serial PRIMARY KEY,
  dolgozo_exp_bio_pkod integer NOT NULL REFERENCES partner (partner_kod),
  dolgozo_exp_bio_tkod integer NOT NULL REFERENCES telephely (telephely_kod),
  dolgozo_exp_bio_dkod integer NOT NULL REFERENCES dolgozo (dolgozo_kod),
  dolgozo_exp_bio_ekod integer NOT NULL REFERENCES dolgozo_exp (dolgozo_exp_kod),
  parameter varchar(10),
  ertek varchar(10),
  me varchar(10),
  vervizelet boolean,
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX dolgozo_exp_bio_dkod_idx ON dolgozo_exp_bio (dolgozo_exp_bio_dkod);
CREATE INDEX dolgozo_exp_bio_ekod_idx ON dolgozo_exp_bio (dolgozo_exp_bio_ekod);
