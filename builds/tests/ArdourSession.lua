-- Ardour's headless host (ardour7-lua) driven through a model's VST3 as a
-- musician would: the plug-in on an audio track of a new session, the session
-- saved and closed, then opened again. The test judges; this script only acts
-- and prints what it sees, and moves on when the test leaves the file that
-- names the next step in the control folder.
--
--   ardour7-lua ArdourSession.lua <session folder> <control folder> <plug-in name> <session name>
--
-- Printed lines: "plugin found", "instantiated", "added", "meter <step> <dB left> <dB right>"
-- (every 100 ms while waiting), "saved", "closed", "reopened", "done"; a
-- line starting with "failed" ends the script with exit code 1.

local sessionFolder = arg[1]
local controlFolder = arg[2]
local pluginName = arg[3]
local sessionName = arg[4]

-- Every line at once: the test reads them through a pipe, where the standard
-- output would otherwise be held back in a buffer.
local function say(text)
    io.stdout:write(text, "\n")
    io.stdout:flush()
end

local function fail(text)
    say("failed: " .. text)
    os.exit(1)
end

if sessionFolder == nil or controlFolder == nil or pluginName == nil or sessionName == nil then
    fail("usage: ArdourSession.lua <session folder> <control folder> <plug-in name> <session name>")
end
local trackName = pluginName .. " track"

local function exists(name)
    local file = io.open(controlFolder .. "/" .. name)
    if file then
        file:close()
        return true
    end
    return false
end

-- Waits, at most 120 s, for the test's go-ahead, printing the track's meter
-- meanwhile when there is a track.
local function waitForStep(step, route)
    for _ = 1, 1200 do
        if exists(step) then
            return
        end
        if route then
            local meter = route:peak_meter()
            say(string.format("meter %s %.3f %.3f", step, meter:meter_level(0, ARDOUR.MeterType.MeterPeak),
                                meter:meter_level(1, ARDOUR.MeterType.MeterPeak)))
        end
        ARDOUR.LuaAPI.usleep(100000)
    end
    fail("no go-ahead for " .. step)
end

-- The engine first: Ardour lists its plug-ins only once a backend runs.
AudioEngine:set_backend("None (Dummy)", "", "")
AudioEngine:set_device_name("Silence")
AudioEngine:set_sample_rate(48000)
AudioEngine:set_buffer_size(256)
if AudioEngine:start(false) ~= 0 then
    fail("the dummy backend did not start")
end

local found = false
for info in ARDOUR.LuaAPI.list_plugins():iter() do
    if info.type == ARDOUR.PluginType.VST3 and info.name == pluginName then
        found = true
    end
end
if not found then
    fail("Ardour does not offer the VST3 " .. pluginName)
end
say("plugin found")

local session = create_session(sessionFolder, sessionName, 48000)
if session == nil then
    fail("no session")
end
local plugin = ARDOUR.LuaAPI.new_plugin(session, pluginName, ARDOUR.PluginType.VST3, "")
if plugin:isnil() then
    fail("the VST3 " .. pluginName .. " did not instantiate")
end
say("instantiated")
-- The track gets all the plug-in's outputs from the start. A track whose
-- outputs grow while the plug-in is added registers the new ports while
-- Ardour 7's auto-connect thread may be recomputing the session's latency
-- (the new ports make the backend ask for that), reading the same ports
-- without the engine's lock: Ardour then crashes in Port::get_connections.
local outputs = math.max(2, plugin:to_insert():natural_output_streams():n_audio())
local tracks = session:new_audio_track(1, outputs, nil, 1, trackName, ARDOUR.PresentationInfo.max_order,
                                       ARDOUR.TrackMode.Normal, true)
local track = nil
for t in tracks:iter() do
    track = t
end
if track == nil then
    fail("no track")
end
if track:add_processor_by_index(plugin, 0, nil, true) ~= 0 then
    fail("the track refused the plug-in")
end
if track:n_outputs():n_audio() ~= outputs then
    fail(string.format("the track's outputs went from %d to %d while the plug-in was added", outputs,
                       track:n_outputs():n_audio()))
end
say("added")

waitForStep("save", track)
-- Lua holds the session's objects until they are collected: none may
-- outlive the session it belongs to.
tracks = nil
track = nil
plugin = nil
collectgarbage()
if session:save_state("", false, false, false, false, false) ~= 0 then
    fail("the session was not saved")
end
say("saved")
session = nil
collectgarbage()
close_session()
say("closed")

waitForStep("reopen", nil)
session = load_session(sessionFolder, sessionName)
if session == nil then
    fail("the saved session did not open")
end
local route = session:route_by_name(trackName)
if route:isnil() then
    fail("the reopened session has no track \"" .. trackName .. "\"")
end
say("reopened")

waitForStep("quit", route)
route = nil
session = nil
collectgarbage()
close_session()
say("done")
