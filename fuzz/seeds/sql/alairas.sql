-- Signatories: names with their certificate numbers (or positions) that a
-- document can be signed with.
CREATE TABLE alairas (
  alairas_kod serial PRIMARY KEY,
  nev varchar(50),
  beosztas varchar(40)
);
