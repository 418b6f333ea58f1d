-- The users' diary: each row is one dated entry of one user, seen only by that
-- user. partner_pkod is null when the entry concerns no partner.
CREATE TABLE naptar (
  naptar_kod serial PRIMARY KEY,
  naptar_userkod integer REFERENCES zenka_user (user_kod),
  datum_kelt date,
  targy varchar(80),
  jelzes boolean,
  megjegyzes text,
  ido_ora varchar(2),
  ido_perc varchar(2),
  tipus varchar(30),
  partner_pkod integer REFERENCES partner (partner_kod),
  partner_nev varchar(80),
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
-- The calendars read a user's entries by day and by month.
CREATE INDEX naptar_user_datum ON naptar (naptar_userkod, datum_kelt);
