-- Audiometry examinations of an employee: whispered speech and the hearing
-- thresholds of the left (b1-b8) and right (j1-j8) ear from 125 Hz to 8000 Hz.
CREATE TABLE dolgozo_audio (
  dolgozo_audio_kod serial PRIMARY KEY,
  dolgozo_audio_pkod integer REFERENCES partner (partner_kod),
  dolgozo_audio_tkod integer REFERENCES telephely (telephely_kod),
  dolgozo_audio_dkod integer REFERENCES dolgozo (dolgozo_kod),
  datum_kelt date,
  megjegyzes text,
  beszed varchar(60),
  b1 varchar(10),
  b2 varchar(10),
  b3 varchar(10),
  b4 varchar(10),
  b5 varchar(10),
  b6 varchar(10),
  b7 varchar(10),
  b8 varchar(10),
  j1 varchar(10),
  j2 varchar(10),
  j3 varchar(10),
  j4 varchar(10),
  j5 varchar(10),
  j6 varchar(10),
  j7 varchar(10),
  j8 varchar(10),
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
CREATE INDEX dolgozo_audio_dkod_idx ON dolgozo_audio (dolgozo_audio_dkod, datum_kelt);
