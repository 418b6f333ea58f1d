-- User groups: every user belongs to one; partners are owned by a group.
CREATE TABLE zenka_user_group (
  user_group_kod serial PRIMARY KEY,
  group_name varchar(20) NOT NULL,
  c_userid varchar(20),
  c_date date,
  c_time varchar(10),
  m_userid varchar(20),
  m_date date,
  m_time varchar(10)
);
