-- The numbered points of a psychosocial template (an outline of up to four
-- levels), listed in sorszamszov order.
CREATE TABLE kockazat_pszmintapont (
  kockazat_pszmintapont_kod serial PRIMARY KEY,
  kockazat_pszmintapont_tkod integer NOT NULL REFERENCES kockazat_pszminta (kockazat_pszminta_kod),
  szulo varchar(15),
  ertek varchar(15),
  melyseg smallint,
  sorszam smallint,
  sorszamszov varchar(40),
  szuloszov varchar(30),
  szoveg varchar(255),
  engedely varchar(1),
  masol boolean,
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX kockazat_pszmintapont_tkod_idx ON kockazat_pszmintapont (kockazat_pszmintapont_tkod, sorszamszov);
