-- Headless Ardour as a musician's session: the Pembrak VST3 on an audio track,
-- its peak meter, the project saved, closed, reopened and closed again. The
-- test reads the printed lines; the folder comes from LINQORA_SESSION_DIR.
local folder = os.getenv("LINQORA_SESSION_DIR")
local seconds = tonumber(os.getenv("LINQORA_LISTEN_SECONDS") or "3")

AudioEngine:set_backend("None (Dummy)", "", "")
AudioEngine:set_device_name("Silence")
AudioEngine:set_sample_rate(48000)
AudioEngine:set_buffer_size(256)
if AudioEngine:start(false) ~= 0 then
  print("host: backend did not start")
  return
end

local function peaks(track)
  local meter = track:peak_meter()
  local best = -200
  for _ = 1, seconds * 10 do
    ARDOUR.LuaAPI.usleep(100000)
    for channel = 0, 1 do
      local level = meter:meter_level(channel, ARDOUR.MeterType.MeterPeak)
      if level > best then best = level end
    end
  end
  return best
end

local function pembrakOf(track)
  local index = 0
  while true do
    local processor = track:nth_plugin(index)
    if processor:isnil() then return nil end
    if processor:display_name() == "Pembrak" then return processor end
    index = index + 1
  end
end

local session = create_session(folder, "pembrak", 48000)
if not session then
  print("host: no session")
  return
end
local track = session:new_audio_track(1, 2, nil, 1, "Pembrak", ARDOUR.PresentationInfo.max_order,
                                      ARDOUR.TrackMode.Normal, true):front()
local plugin = ARDOUR.LuaAPI.new_plugin(session, "Pembrak", ARDOUR.PluginType.VST3, "")
if plugin:isnil() then
  print("host: no plug-in")
  return
end
track:add_processor_by_index(plugin, 0, nil, true)
print(string.format("host: peak %.2f dBFS", peaks(track)))
session:save_state("", false, false, false, false, false)
print("host: saved")
close_session()
print("host: closed")

if load_session(folder, "pembrak") == nil then
  print("host: not reopened")
  return
end
session = Session
track = session:route_by_name("Pembrak"):to_track()
print(string.format("host: reopened with the plug-in %s", pembrakOf(track) and "yes" or "no"))
print(string.format("host: peak %.2f dBFS", peaks(track)))
close_session()
print("host: done")
