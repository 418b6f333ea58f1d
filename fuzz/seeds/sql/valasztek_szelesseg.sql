-- Columns narrower than an item their own choice list offers: the item is
-- stored whole ("nem megfelelő", "Diphtheria-poliomyelitis-tetanus", the
-- notification's fifth measure, the baseline's longest verdict, the survey's
-- storage and radiation-time texts). A column that is already at least as wide
-- is left alone, so the script can run again safely.
DO $$
DECLARE
  c record;
BEGIN
  FOR c IN SELECT * FROM (VALUES ('dolgozo_hajos', 'latas_eredmenyj', 20),
                                 ('dolgozo_hajos', 'latas_eredmenyb', 20),
                                 ('dolgozo_oltas', 'egyebtipus', 40),
                                 ('dolgozo_exp', '_7_intezkedes', 50),
                                 ('dolgozo_alap', 'alkalmas', 60),
                                 ('kockazat_felmero', 'veg_raktar', 60),
                                 ('kockazat_felmero', 'sug_munkaido', 20)) AS w (tabla, oszlop, hossz)
  LOOP
    IF EXISTS (SELECT 1 FROM information_schema.columns
               WHERE table_schema = 'public' AND table_name = c.tabla
                 AND column_name = c.oszlop AND character_maximum_length < c.hossz) THEN
      EXECUTE format('ALTER TABLE %I ALTER COLUMN %I TYPE varchar(%s)', c.tabla, c.oszlop, c.hossz);
    END IF;
  END LOOP;
END
$$;
