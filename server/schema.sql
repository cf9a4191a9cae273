-- Peaks cloud: the data and every rule about it. The front (peaks-cloud, or any server speaking
-- the same grammar) connects as "authenticator" and, per transaction, switches to "anon" or
-- "player" and sets request.jwt.claims from the verified token. Nothing here trusts the client:
-- who a request is comes only from those claims, and the score is computed here.
--
-- Load into a fresh database as a superuser: psql -v ON_ERROR_STOP=1 -f schema.sql

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'anon') THEN
        CREATE ROLE anon NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'player') THEN
        CREATE ROLE player NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'auth_admin') THEN
        CREATE ROLE auth_admin NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'authenticator') THEN
        CREATE ROLE authenticator LOGIN NOINHERIT;
    END IF;
END
$$;
GRANT anon, player, auth_admin TO authenticator;

REVOKE ALL ON SCHEMA public FROM PUBLIC;
CREATE SCHEMA api;    -- what requests reach
CREATE SCHEMA auth;   -- accounts and refresh tokens: only the token endpoint's role
GRANT USAGE ON SCHEMA api TO anon, player;
GRANT USAGE ON SCHEMA auth TO auth_admin, player;

-- A player's name as shown to others: 1 to 64 characters, no control characters.
CREATE DOMAIN api.player_name AS text
    CHECK (char_length(VALUE) BETWEEN 1 AND 64 AND VALUE !~ '[[:cntrl:]]');

-- The account id of the request's verified token; null for anonymous requests.
CREATE FUNCTION auth.uid() RETURNS uuid LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('request.jwt.claims', true)::json ->> 'sub', '')::uuid
$$;
GRANT EXECUTE ON FUNCTION auth.uid() TO anon, player;

CREATE TABLE auth.accounts (
    id          uuid PRIMARY KEY DEFAULT gen_random_uuid(),
    provider    text NOT NULL CHECK (char_length(provider) BETWEEN 1 AND 32),
    provider_id text NOT NULL CHECK (char_length(provider_id) BETWEEN 1 AND 128),
    name        api.player_name,
    created_at  timestamptz NOT NULL DEFAULT now(),
    UNIQUE (provider, provider_id)
);

-- Refresh tokens are kept only as SHA-256 digests; each is used once (rotation), and a used
-- one presented again revokes every token of its account.
CREATE TABLE auth.refresh_tokens (
    token_hash  bytea PRIMARY KEY,
    account_id  uuid NOT NULL REFERENCES auth.accounts (id) ON DELETE CASCADE,
    expires_at  timestamptz NOT NULL,
    revoked     boolean NOT NULL DEFAULT false
);
CREATE INDEX refresh_tokens_account ON auth.refresh_tokens (account_id);
GRANT SELECT, INSERT, UPDATE, DELETE ON auth.accounts, auth.refresh_tokens TO auth_admin;

-- Stars per level: element-wise maximum of two lists of any lengths (stars only grow).
CREATE FUNCTION api.max_stars(a smallint[], b smallint[]) RETURNS smallint[]
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT coalesce(array_agg(greatest(x.s, y.s) ORDER BY coalesce(x.i, y.i)), '{}')
    FROM unnest(a) WITH ORDINALITY AS x(s, i)
    FULL JOIN unnest(b) WITH ORDINALITY AS y(s, i) ON x.i = y.i
$$;

CREATE FUNCTION api.star_total(list smallint[]) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT coalesce(sum(s), 0)::integer FROM unnest(list) AS s
$$;

-- A player's progress record: stars per level (index = level id, each 0..3), the unlocked
-- level, and the coins and completion time of the newest device that wrote it.
CREATE TABLE api.users (
    account_id     uuid PRIMARY KEY DEFAULT auth.uid() REFERENCES auth.accounts (id) ON DELETE CASCADE,
    time_stamp     bigint NOT NULL CHECK (time_stamp >= 0),
    coins          integer NOT NULL CHECK (coins >= 0),
    progress_list  smallint[] NOT NULL
        CHECK (cardinality(progress_list) <= 5000 AND array_ndims(progress_list) IS DISTINCT FROM 2
               AND 0 <= ALL (progress_list) AND 3 >= ALL (progress_list)
               AND array_position(progress_list, NULL) IS NULL),
    unlocked_level integer NOT NULL CHECK (unlocked_level BETWEEN 0 AND 5000),
    updated_at     timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE api.users ENABLE ROW LEVEL SECURITY;
CREATE POLICY users_own ON api.users FOR ALL TO player
    USING (account_id = auth.uid()) WITH CHECK (account_id = auth.uid());
GRANT SELECT ON api.users TO player;
-- Writes go through save_progress; the grants are what its statement needs, under the policy.
GRANT INSERT (account_id, time_stamp, coins, progress_list, unlocked_level),
      UPDATE (time_stamp, coins, progress_list, unlocked_level, updated_at) ON api.users TO player;

-- One row per player on the board. The name is the player's to set; the score and the social
-- id are the server's (from the owner's record and account), never taken from the request.
CREATE TABLE api.leaderboard (
    account_id uuid PRIMARY KEY DEFAULT auth.uid() REFERENCES auth.accounts (id) ON DELETE CASCADE,
    social_id  text NOT NULL DEFAULT '',
    user_name  api.player_name NOT NULL,
    score      integer NOT NULL DEFAULT 0,
    updated_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX leaderboard_top ON api.leaderboard (score DESC, account_id);
CREATE INDEX leaderboard_social ON api.leaderboard (social_id);
ALTER TABLE api.leaderboard ENABLE ROW LEVEL SECURITY;
CREATE POLICY leaderboard_read ON api.leaderboard FOR SELECT TO anon, player USING (true);
CREATE POLICY leaderboard_insert_own ON api.leaderboard FOR INSERT TO player
    WITH CHECK (account_id = auth.uid());
CREATE POLICY leaderboard_update_own ON api.leaderboard FOR UPDATE TO player
    USING (account_id = auth.uid()) WITH CHECK (account_id = auth.uid());
GRANT SELECT ON api.leaderboard TO anon, player;
GRANT INSERT (account_id, user_name), UPDATE (user_name) ON api.leaderboard TO player;

-- The row's server-owned columns, whatever the request said.
CREATE FUNCTION api.leaderboard_fill() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    NEW.score := coalesce((SELECT api.star_total(u.progress_list) FROM api.users u
                           WHERE u.account_id = NEW.account_id), 0);
    NEW.social_id := coalesce((SELECT a.provider_id FROM auth.accounts a WHERE a.id = NEW.account_id), '');
    NEW.updated_at := now();
    RETURN NEW;
END
$$;
CREATE TRIGGER leaderboard_fill BEFORE INSERT OR UPDATE ON api.leaderboard
    FOR EACH ROW EXECUTE FUNCTION api.leaderboard_fill();

-- A saved record moves its owner's score on the board.
CREATE FUNCTION api.users_score() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    UPDATE api.leaderboard SET score = api.star_total(NEW.progress_list)
    WHERE account_id = NEW.account_id;
    RETURN NULL;
END
$$;
CREATE TRIGGER users_score AFTER INSERT OR UPDATE OF progress_list ON api.users
    FOR EACH ROW EXECUTE FUNCTION api.users_score();

-- Uploads the device's record and returns the merged one, in one statement (concurrent uploads
-- of one account queue on the row and each merges into the other's result). Stars per level and
-- the unlocked level only grow; coins and time stamp come from the newer record, and on equal
-- time stamps from the device.
CREATE FUNCTION api.save_progress(time_stamp bigint, coins integer, progress_list smallint[],
                                  unlocked_level integer)
RETURNS SETOF api.users
LANGUAGE sql VOLATILE SECURITY INVOKER SET search_path = pg_catalog AS $$
    INSERT INTO api.users AS u (account_id, time_stamp, coins, progress_list, unlocked_level)
    VALUES (auth.uid(), $1, $2, $3, $4)
    ON CONFLICT (account_id) DO UPDATE SET
        progress_list  = api.max_stars(u.progress_list, excluded.progress_list),
        unlocked_level = greatest(u.unlocked_level, excluded.unlocked_level),
        coins          = CASE WHEN excluded.time_stamp >= u.time_stamp THEN excluded.coins ELSE u.coins END,
        time_stamp     = greatest(u.time_stamp, excluded.time_stamp),
        updated_at     = now()
    RETURNING u.*
$$;
REVOKE ALL ON FUNCTION api.save_progress(bigint, integer, smallint[], integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION api.save_progress(bigint, integer, smallint[], integer) TO player;
