-- wrk script of bench/server-load.sh: 80 % SavePlayerData.php with a realistic profile and run
-- (about 13 KB of form body), 20 % LoadPlayerData.php, each with the account's bearer token.
-- Argument: the folder holding profile.json, run.json and accounts.txt ("<id> <token>" lines).
-- Every request is formatted once per account in init, so the load generator spends its time
-- sending rather than building strings.

local saves = {}
local loads = {}

local function read(path)
    local file = assert(io.open(path, "rb"))
    local text = file:read("*a")
    file:close()
    return (text:gsub("%s+$", ""))
end

local function encode(text)
    return (text:gsub("[^%w%-_%.~]", function(c) return string.format("%%%02X", string.byte(c)) end))
end

function init(args)
    local dir = args[1]
    local profile = encode(read(dir .. "/profile.json"))
    local run = encode(read(dir .. "/run.json"))
    for line in io.lines(dir .. "/accounts.txt") do
        local id, token = line:match("^(%S+) (%S+)$")
        if id then
            local headers = {
                ["Authorization"] = "Bearer " .. token,
                ["Content-Type"] = "application/x-www-form-urlencoded",
            }
            saves[#saves + 1] = wrk.format("POST", "/SavePlayerData.php", headers,
                "ID=" .. id .. "&PlayerData=" .. profile .. "&StageData=" .. run)
            loads[#loads + 1] = wrk.format("POST", "/LoadPlayerData.php", headers, "ID=" .. id)
        end
    end
    math.randomseed(os.time() + #tostring({}))
end

function request()
    local index = math.random(#saves)
    if math.random(100) <= 80 then
        return saves[index]
    end
    return loads[index]
end
