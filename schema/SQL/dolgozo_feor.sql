-- The jobs of an employee: FEOR occupation codes with their job titles,
-- listed by code. No partner or site key: the employee's row has them.
CREATE TABLE dolgozo_feor (
  dolgozo_feor_kod serial PRIMARY KEY,
  dolgozo_feor_dkod integer NOT NULL REFERENCES dolgozo (dolgozo_kod),
  feor varchar(10),
  beosztas varchar(150),
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX dolgozo_feor_dkod_idx ON dolgozo_feor (dolgozo_feor_dkod, feor);
