-- Street names (public-place names without their type) for quick, uniform addresses.
CREATE TABLE fixdata_utcanevek (
  fixdata_utcanevek_kod serial PRIMARY KEY,
  nev varchar(60),
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
