-- Upgrade log: one row per upgrade script that was run, by file name.
CREATE TABLE verzio (
  verzio_kod serial PRIMARY KEY,
  "update" varchar(30)
);
