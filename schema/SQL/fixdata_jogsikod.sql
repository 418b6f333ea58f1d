-- Harmonised European Union codes of the driving licence (read only; the
-- restriction-code picker builds its tree from them): a group heading
-- (szulo true) followed by its codes, in key order. A small excerpt in
-- Hungarian. 33 rows.
CREATE TABLE fixdata_jogsikod (
  fixdata_jogsikod_kod serial PRIMARY KEY,
  szoveg varchar(250),
  szulo boolean,
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);

INSERT INTO fixdata_jogsikod (szoveg, szulo) VALUES
  ('Járművezető (egészségügyi okokból)', true),
  ('01 Látásjavítás és/vagy szemvédelem', false),
  ('01.01 Szemüveg', false),
  ('01.02 Kontaktlencse', false),
  ('01.05 Szemtakaró', false),
  ('01.06 Szemüveg vagy kontaktlencse', false),
  ('01.07 Különleges optikai segédeszköz', false),
  ('02 Hallókészülék/kommunikációs segédeszköz', false),
  ('03 Végtagprotézis/ortézis', false),
  ('03.01 Felsővégtag-protézis/ortézis', false),
  ('03.02 Alsóvégtag-protézis/ortézis', false),
  ('05 Korlátozott használat (orvosi okokból)', false),
  ('05.01 Nappali vezetésre korlátozva (például napkelte után egy órától napnyugta előtt egy óráig)', false),
  ('05.02 ... km sugarú körzetben vagy városon/régión belüli vezetésre korlátozva', false),
  ('05.03 Utas nélküli vezetés', false),
  ('05.04 ... km/h-nál nem nagyobb sebességre korlátozva', false),
  ('05.05 Csak vezetői engedéllyel rendelkező kísérővel vezethet', false),
  ('05.06 Pótkocsi nélkül', false),
  ('05.07 Autópályán nem vezethet', false),
  ('05.08 Alkoholfogyasztás nélkül', false),
  ('Járműmódosítások', true),
  ('10 Módosított sebességváltó', false),
  ('15 Módosított tengelykapcsoló', false),
  ('20 Módosított fékrendszer', false),
  ('25 Módosított gyorsítórendszer', false),
  ('30 Módosított kombinált fék- és gyorsítórendszer', false),
  ('35 Módosított kezelőszervek', false),
  ('40 Módosított kormányzás', false),
  ('42 Módosított visszapillantó tükör(ök)', false),
  ('43 Módosított vezetőülés', false),
  ('Közigazgatási kérdések', true),
  ('70 A vezetői engedély cseréje', false),
  ('71 A vezetői engedély másodlata', false);
