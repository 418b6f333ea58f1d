-- Health-care institutions by county with their units, where employees are referred
-- (read only; the institution picker builds its tree from them). A small excerpt of
-- public hospitals and their specialist units; the institution codes are left empty
-- for the installation to fill. 29 rows.
-- The county is 30 characters wide: "Szabolcs-Szatmár-Bereg" has 22.
CREATE TABLE fixdata_beutalas (
  fixdata_beutalas_kod serial PRIMARY KEY,
  megye varchar(30),
  intezet varchar(60),
  gyfkod varchar(15),
  nev varchar(100),
  tipus varchar(5),
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);

INSERT INTO fixdata_beutalas (megye, intezet, nev) VALUES
  ('Budapest', 'Semmelweis Egyetem', 'Foglalkozás-egészségügyi szakrendelés'),
  ('Budapest', 'Semmelweis Egyetem', 'Szemészeti szakrendelés'),
  ('Budapest', 'Semmelweis Egyetem', 'Bőrgyógyászati szakrendelés'),
  ('Budapest', 'Uzsoki Utcai Kórház', 'Fül-orr-gégészeti szakrendelés'),
  ('Budapest', 'Uzsoki Utcai Kórház', 'Ortopédiai szakrendelés'),
  ('Budapest', 'Péterfy Sándor Utcai Kórház-Rendelőintézet', 'Neurológiai szakrendelés'),
  ('Budapest', 'Péterfy Sándor Utcai Kórház-Rendelőintézet', 'Tüdőgyógyászati szakrendelés'),
  ('Baranya', 'Pécsi Tudományegyetem Klinikai Központ', 'Szemészeti szakrendelés'),
  ('Baranya', 'Pécsi Tudományegyetem Klinikai Központ', 'Audiológiai szakrendelés'),
  ('Bács-Kiskun', 'Bács-Kiskun Vármegyei Oktatókórház', 'Foglalkozás-egészségügyi szakrendelés'),
  ('Bács-Kiskun', 'Bács-Kiskun Vármegyei Oktatókórház', 'Tüdőgyógyászati szakrendelés'),
  ('Borsod-Abaúj-Zemplén', 'Borsod-Abaúj-Zemplén Vármegyei Központi Kórház', 'Bőrgyógyászati szakrendelés'),
  ('Borsod-Abaúj-Zemplén', 'Borsod-Abaúj-Zemplén Vármegyei Központi Kórház', 'Neurológiai szakrendelés'),
  ('Csongrád-Csanád', 'SZTE Szent-Györgyi Albert Klinikai Központ', 'Fül-orr-gégészeti szakrendelés'),
  ('Csongrád-Csanád', 'SZTE Szent-Györgyi Albert Klinikai Központ', 'Pszichiátriai szakrendelés'),
  ('Fejér', 'Fejér Vármegyei Szent György Egyetemi Oktató Kórház', 'Szemészeti szakrendelés'),
  ('Fejér', 'Fejér Vármegyei Szent György Egyetemi Oktató Kórház', 'Ortopédiai szakrendelés'),
  ('Győr-Moson-Sopron', 'Petz Aladár Egyetemi Oktató Kórház', 'Foglalkozás-egészségügyi szakrendelés'),
  ('Győr-Moson-Sopron', 'Petz Aladár Egyetemi Oktató Kórház', 'Radiológia'),
  ('Hajdú-Bihar', 'Debreceni Egyetem Klinikai Központ', 'Audiológiai szakrendelés'),
  ('Hajdú-Bihar', 'Debreceni Egyetem Klinikai Központ', 'Bőrgyógyászati szakrendelés'),
  ('Heves', 'Markhot Ferenc Oktatókórház és Rendelőintézet', 'Tüdőgyógyászati szakrendelés'),
  ('Pest', 'Flór Ferenc Kórház', 'Neurológiai szakrendelés'),
  ('Pest', 'Flór Ferenc Kórház', 'Szemészeti szakrendelés'),
  ('Szabolcs-Szatmár-Bereg', 'Szabolcs-Szatmár-Bereg Vármegyei Oktatókórház', 'Fül-orr-gégészeti szakrendelés'),
  ('Vas', 'Markusovszky Egyetemi Oktatókórház', 'Ortopédiai szakrendelés'),
  ('Veszprém', 'Veszprém Vármegyei Csolnoky Ferenc Kórház', 'Radiológia'),
  ('Veszprém', 'Veszprém Vármegyei Csolnoky Ferenc Kórház', 'Pszichiátriai szakrendelés'),
  ('Zala', 'Zala Vármegyei Szent Rafael Kórház', 'Szemészeti szakrendelés');
