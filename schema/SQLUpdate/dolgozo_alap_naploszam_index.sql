-- The annual statistics find the baselines of the opinions still valid at
-- the end of the year by their employer and journal number: the index that
-- serves it, in databases made before the creation script had it. Safe to
-- run again.
CREATE INDEX IF NOT EXISTS dolgozo_alap_pkod_naploszam_idx ON dolgozo_alap (dolgozo_alap_pkod, naploszam);
