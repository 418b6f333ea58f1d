-- The copy and the imports look a TAJ number up among the partner's
-- employees by the number without its dashes and blanks, in upper case: the
-- index that serves it, in databases made before the creation script had it.
-- Safe to run again.
CREATE INDEX IF NOT EXISTS dolgozo_pkod_tajszam_idx ON dolgozo (dolgozo_pkod, upper(translate(taj, '- ', '')));
