-- Chemicals used in the technology of a survey, picked from the chemicals register.
CREATE TABLE kockazat_felmerovegyi (
  kockazat_felmerovegyi_kod serial PRIMARY KEY,
  kockazat_felmerovegyi_tkod integer NOT NULL REFERENCES kockazat_felmero (kockazat_felmero_kod),
  nev varchar(200),
  cas varchar(20),
  euszam varchar(20),
  veszely varchar(100),
  r_mondat varchar(250),
  s_mondat varchar(250),
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX kockazat_felmerovegyi_felmero ON kockazat_felmerovegyi (kockazat_felmerovegyi_tkod, nev);
