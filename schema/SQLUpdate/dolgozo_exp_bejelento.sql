-- The notification's reporter (stamp number and name) is stored with the
-- notification when it is made, so a reprint by a colleague keeps its
-- identifier and its reporter. Notifications made before take the user who
-- made them. Safe to run again.
ALTER TABLE dolgozo_exp ADD COLUMN IF NOT EXISTS bejelento_pecsetszam varchar(20);
ALTER TABLE dolgozo_exp ADD COLUMN IF NOT EXISTS bejelento_nev varchar(80);
UPDATE dolgozo_exp e SET bejelento_pecsetszam = u.alairas_pecsetszam, bejelento_nev = u.nev
  FROM zenka_user u
  WHERE e.bejelento_nev IS NULL AND e.bejelento_pecsetszam IS NULL AND lower(u.felhasznalo) = lower(e.c_userid);
