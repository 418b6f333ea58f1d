-- Psychosocial risk examinations of a partner's site, each started from a
-- template; sorszam numbers them within the site in order of creation.
CREATE TABLE kockazat_pszelemzes (
  kockazat_pszelemzes_kod serial PRIMARY KEY,
  kockazat_pszelemzes_pkod integer NOT NULL REFERENCES partner (partner_kod),
  kockazat_pszelemzes_tkod integer NOT NULL REFERENCES telephely (telephely_kod),
  kockazat_pszelemzes_dkod integer REFERENCES dolgozo (dolgozo_kod),
  sorszam integer,
  nev varchar(100),
  kelthely varchar(60),
  datum_kelt date,
  datum_ujvizsg date,
  vegezte varchar(40),
  beosztas varchar(40),
  vegeztemv varchar(40),
  beosztasmv varchar(40),
  dolgozonev varchar(60),
  munkakor varchar(40),
  letszam varchar(3),
  javaslat text,
  printdolgozo boolean,
  printszoveg boolean,
  jeloles boolean,
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX kockazat_pszelemzes_site_idx ON kockazat_pszelemzes (kockazat_pszelemzes_pkod, kockazat_pszelemzes_tkod);
