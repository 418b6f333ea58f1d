-- The journals and the annual statistics read a period's examinations and
-- records by date: an index on the date of each table they read, in
-- databases made before the creation scripts had it. Safe to run again.
CREATE INDEX IF NOT EXISTS dolgozo_alap_datum_idx ON dolgozo_alap (datum_kelt);
CREATE INDEX IF NOT EXISTS dolgozo_orvalk_datum_idx ON dolgozo_orvalk (datum_kelt);
CREATE INDEX IF NOT EXISTS dolgozo_gepalk_datum_idx ON dolgozo_gepalk (datum_kelt);
CREATE INDEX IF NOT EXISTS dolgozo_lofalk_datum_idx ON dolgozo_lofalk (datum_kelt);
CREATE INDEX IF NOT EXISTS dolgozo_bakter_datum_idx ON dolgozo_bakter (datum_kelt);
CREATE INDEX IF NOT EXISTS dolgozo_foglalkoz_datum_idx ON dolgozo_foglalkoz (datum_kelt);
CREATE INDEX IF NOT EXISTS dolgozo_hajos_datum_idx ON dolgozo_hajos (datum_kelt);
CREATE INDEX IF NOT EXISTS dolgozo_oltas_datum_idx ON dolgozo_oltas (datum_kelt);
CREATE INDEX IF NOT EXISTS dolgozo_ellatas_datum_idx ON dolgozo_ellatas (datum_kelt);
-- The annual statistics look up the opinions still valid at the end of the
-- year by their validity.
CREATE INDEX IF NOT EXISTS dolgozo_orvalk_ervenyes_idx ON dolgozo_orvalk (datum_ervenyes);
