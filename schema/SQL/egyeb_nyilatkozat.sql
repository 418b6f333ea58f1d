-- Health declarations filed under a partner's site: the person's data copied
-- from the employee, the statement and the judging physician.
CREATE TABLE egyeb_nyilatkozat (
  egyeb_nyilatkozat_kod serial PRIMARY KEY,
  egyeb_nyilatkozat_pkod integer NOT NULL REFERENCES partner (partner_kod),
  egyeb_nyilatkozat_tkod integer NOT NULL REFERENCES telephely (telephely_kod),
  egyeb_nyilatkozat_dkod integer NOT NULL REFERENCES dolgozo (dolgozo_kod),
  dnev varchar(50),
  dleanykorinev varchar(50),
  danyn varchar(50),
  dszhely varchar(60),
  datum_szuletes date,
  disz varchar(4),
  dtelepules varchar(60),
  dcim varchar(80),
  dtaj varchar(20),
  dbesorolas varchar(20),
  dtevekenyseg varchar(80),
  dnyilatkozat text,
  onev varchar(50),
  oisz varchar(4),
  otelepules varchar(60),
  ocim varchar(80),
  otelefon varchar(60),
  kelthely varchar(80),
  datum_kelt date,
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX egyeb_nyilatkozat_dkod_idx ON egyeb_nyilatkozat (egyeb_nyilatkozat_dkod);
CREATE INDEX egyeb_nyilatkozat_site_idx ON egyeb_nyilatkozat (egyeb_nyilatkozat_pkod, egyeb_nyilatkozat_tkod, dnev);
