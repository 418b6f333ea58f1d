-- Databases made by the older edition keep passwords in a 20-character column,
-- too narrow for a password hash: widen it to 255. A column that is already at
-- least that wide is left alone, so the script can run again safely.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM information_schema.columns
             WHERE table_schema = 'public' AND table_name = 'zenka_user'
               AND column_name = 'jelszo'
               AND character_maximum_length < 255) THEN
    ALTER TABLE zenka_user ALTER COLUMN jelszo TYPE varchar(255);
  END IF;
END
$$;

-- Login names unique regardless of letter case. When the older data already
-- holds names that differ only in case, the index is not created (a failure
-- here would also roll back the widening above); the user window still
-- refuses new duplicates.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM zenka_user
                 GROUP BY lower(felhasznalo) HAVING count(*) > 1) THEN
    CREATE UNIQUE INDEX IF NOT EXISTS zenka_user_felhasznalo_lower_idx
      ON zenka_user (lower(felhasznalo));
  ELSE
    RAISE NOTICE 'zenka_user: login names differing only in letter case, unique index not created';
  END IF;
END
$$;
