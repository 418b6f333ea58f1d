-- Columns narrower than the program's own source of their value: the item is
-- stored whole. A BNO name picked for an operation (the code list holds names
-- of up to 250 characters), a psychosocial template's name given to a new
-- examination (100), and the user's place of issue filled into a laboratory
-- request, a notification and a psychosocial examination (60). A column that
-- is already at least as wide is left alone, so the script can run again safely.
DO $$
DECLARE
  c record;
BEGIN
  FOR c IN SELECT * FROM (VALUES ('dolgozo_mutet', 'nev', 250),
                                 ('kockazat_pszelemzes', 'nev', 100),
                                 ('kockazat_pszelemzes', 'kelthely', 60),
                                 ('dolgozo_labor', 'kelthely', 60),
                                 ('dolgozo_exp', 'kelthely', 60)) AS w (tabla, oszlop, hossz)
  LOOP
    IF EXISTS (SELECT 1 FROM information_schema.columns
               WHERE table_schema = 'public' AND table_name = c.tabla
                 AND column_name = c.oszlop AND character_maximum_length < c.hossz) THEN
      EXECUTE format('ALTER TABLE %I ALTER COLUMN %I TYPE varchar(%s)', c.tabla, c.oszlop, c.hossz);
    END IF;
  END LOOP;
END
$$;
