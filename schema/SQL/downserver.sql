-- Heartbeat table: only read, to see that the server still answers.
-- "check" is a reserved word and must stay quoted.
CREATE TABLE downserver (
  "check" varchar(10) NOT NULL
);
