-- Register of chemical substances with their identifiers, hazard symbols and phrases.
CREATE TABLE fixdata_vegyianyag (
  vegyianyag_kod serial PRIMARY KEY,
  nev varchar(200),
  euszam varchar(20),
  cas varchar(20),
  veszely varchar(100),
  r_mondat varchar(250),
  s_mondat varchar(250),
  h_mondat varchar(250),
  p_mondat varchar(250),
  jellege varchar(30),
  halmazallapot varchar(30),
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
