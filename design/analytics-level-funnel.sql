-- Level-pass funnel by day: for each UTC day and level, how many installs passed that level
-- that day, and what share they are of the installs that played that day.
-- Run: sqlite3 -header -column analytics.db < design/analytics-level-funnel.sql
WITH active AS (
  SELECT day, count(DISTINCT install) AS installs
  FROM event_days
  GROUP BY day
),
passed AS (
  SELECT day, CAST(tab AS INTEGER) AS level, count(DISTINCT install) AS installs
  FROM event_days
  WHERE operation_code = 'bs_level_pass_all'
  GROUP BY day, level
)
SELECT passed.day, passed.level, passed.installs,
       round(100.0 * passed.installs / active.installs, 1) AS percent_of_players
FROM passed JOIN active USING (day)
ORDER BY passed.day, passed.level;
