-- The points of a psychosocial examination, copied from its template: which
-- end points apply (megallapitas), their harm rating and its risk level.
CREATE TABLE kockazat_pszelemzespont (
  kockazat_pszelemzespont_kod serial PRIMARY KEY,
  kockazat_pszelemzespont_tkod integer NOT NULL REFERENCES kockazat_pszelemzes (kockazat_pszelemzes_kod),
  szulo varchar(15),
  ertek varchar(15),
  melyseg smallint,
  sorszam smallint,
  sorszamszov varchar(40),
  szoveg varchar(255),
  engedely varchar(1),
  szuloszov varchar(30),
  megallapitas boolean,
  artalom varchar(30),
  kockazat varchar(20),
  masol boolean,
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX kockazat_pszelemzespont_tkod_idx ON kockazat_pszelemzespont (kockazat_pszelemzespont_tkod, sorszamszov);
