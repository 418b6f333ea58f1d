-- Employees of a partner's site, and private patients (on the patients
-- pseudo-partner and its site). The list is ordered by name.
CREATE TABLE dolgozo (
  dolgozo_kod serial PRIMARY KEY,
  dolgozo_pkod integer REFERENCES partner (partner_kod),
  dolgozo_tkod integer REFERENCES telephely (telephely_kod),
  nev varchar(50) NOT NULL,
  leanykorinev varchar(50),
  anyn varchar(50),
  szuletes_hely varchar(60),
  datum_szuletes date,
  neme varchar(10),
  isz varchar(4),
  telepules varchar(60),
  cim varchar(80),
  telefon varchar(60),
  testmag varchar(10),
  testlab varchar(10),
  testmell varchar(10),
  testderek varchar(10),
  testcsipo varchar(10),
  datum_belepdat date,
  datum_kilepdat date,
  statusz varchar(20),
  taj varchar(20),
  datum_orvvdat date,
  datum_moktdat date,
  allampolgar varchar(1),
  foglaljell varchar(1),
  fogvisztart varchar(1),
  munkaidomert varchar(1),
  orvvism varchar(3),
  moktism varchar(3),
  adoszam varchar(20),
  testfej varchar(10),
  feosztaly varchar(1),
  etanfolyam boolean,
  ekelthely varchar(30),
  datum_ekelt date,
  szemigszam varchar(40),
  vezengszam varchar(40),
  eora varchar(2),
  masol boolean,
  utlevel varchar(30),
  hajo_szkonyvsz varchar(30),
  kartonszam varchar(10),
  katonaiszolgalat varchar(20),
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10),
  okmany varchar(40),
  eu_kartya varchar(25)
);

-- The register lists a site's employees by name.
CREATE INDEX dolgozo_pkod_tkod_nev_idx ON dolgozo (dolgozo_pkod, dolgozo_tkod, nev);
CREATE INDEX dolgozo_taj_idx ON dolgozo (taj);
-- The copy and the imports look a TAJ number up among the partner's
-- employees by the number without its dashes and blanks, in upper case.
CREATE INDEX dolgozo_pkod_tajszam_idx ON dolgozo (dolgozo_pkod, upper(translate(taj, '- ', '')));
