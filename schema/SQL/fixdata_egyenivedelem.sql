-- Two-level register of personal protective equipment: group heads ("3.")
-- and their items ("3.05.") ordered by the code as text.
CREATE TABLE fixdata_egyenivedelem (
  fixdata_egyenivedelem_kod serial PRIMARY KEY,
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
