-- Psychosocial question-tree templates: a name per template; its numbered
-- points are in kockazat_pszmintapont.
CREATE TABLE kockazat_pszminta (
  kockazat_pszminta_kod serial PRIMARY KEY,
  nev varchar(100),
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
