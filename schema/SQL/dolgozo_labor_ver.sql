-- Blood test result lines of a laboratory request, copied from the catalogue
-- with the measured value and its deviation from the reference limits.
CREATE TABLE dolgozo_labor_ver (
  dolgozo_labor_ver_kod serial PRIMARY KEY,
  dolgozo_labor_ver_pkod integer NOT NULL REFERENCES partner (partner_kod),
  dolgozo_labor_ver_tkod integer NOT NULL REFERENCES telephely (telephely_kod),
  dolgozo_labor_ver_dkod integer NOT NULL REFERENCES dolgozo (dolgozo_kod),
  dolgozo_labor_ver_lkod integer NOT NULL REFERENCES dolgozo_labor (dolgozo_labor_kod),
  megnevezes varchar(30),
  rovidites varchar(10),
  egyseg varchar(20),
  refalso varchar(5),
  reffelso varchar(5),
  mert varchar(10),
  elteres varchar(10),
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX dolgozo_labor_ver_dkod_idx ON dolgozo_labor_ver (dolgozo_labor_ver_dkod);
CREATE INDEX dolgozo_labor_ver_lkod_idx ON dolgozo_labor_ver (dolgozo_labor_ver_lkod, megnevezes);
