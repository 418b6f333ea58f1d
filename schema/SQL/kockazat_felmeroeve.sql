-- Personal protective equipment of a survey, group rows included.
CREATE TABLE kockazat_felmeroeve (
  kockazat_felmeroeve_kod serial PRIMARY KEY,
  kockazat_felmeroeve_tkod integer NOT NULL REFERENCES kockazat_felmero (kockazat_felmero_kod),
  szuloszov varchar(10),
  nev varchar(250),
  szabvany varchar(50),
  szulo boolean,
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX kockazat_felmeroeve_felmero ON kockazat_felmeroeve (kockazat_felmeroeve_tkod, szuloszov);
