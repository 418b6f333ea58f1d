-- Psychological risk items of a survey, group headings included.
CREATE TABLE kockazat_felmeropszicho (
  kockazat_felmeropszicho_kod serial PRIMARY KEY,
  kockazat_felmeropszicho_tkod integer NOT NULL REFERENCES kockazat_felmero (kockazat_felmero_kod),
  szuloszov varchar(10),
  nev varchar(250),
  szulo varchar(1),
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX kockazat_felmeropszicho_felmero ON kockazat_felmeropszicho (kockazat_felmeropszicho_tkod, szuloszov);
