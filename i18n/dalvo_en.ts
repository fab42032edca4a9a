<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name>CameraTile</name>
    <message>
        <source>%1, open full screen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DimmerTile</name>
    <message>
        <source>%1, dimmer, %2 percent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, dimmer, waiting for the device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FullVideoScreen</name>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan right</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupTile</name>
    <message>
        <source>1 location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 locations</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HomeScreen</name>
    <message>
        <source>DEMO</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IrrigationPanel</name>
    <message>
        <source>Irrigation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start runs every zone for its run time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start runs the zone you pick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All zones</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop all</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkBanner</name>
    <message>
        <source>Not connected to the home server: trying again…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocationScreen</name>
    <message>
        <source>Nothing to control here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This room has no lights, switches or other devices you can control from here.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogScreen</name>
    <message>
        <source>Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied, with the version and the start time on top.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The log as it stands when you tap.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tap Show log to see what the client has written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Dalvoa</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageScreen</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NotSentNotice</name>
    <message>
        <source>Not connected: the command was not sent</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenHeader</name>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServerButton</name>
    <message>
        <source>%1, the demo house</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, home server</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServerDetailsEditor</name>
    <message>
        <source>Server %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marked for delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark for delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete server %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServerField</name>
    <message>
        <source>Not set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ServerSelector</name>
    <message>
        <source>Homes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tap a home to connect to it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetPointDial</name>
    <message>
        <source>Set point, %1 degrees</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set point, unavailable until the thermostat reports</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 degrees</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetupScreen</name>
    <message>
        <source>Home servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetupTile</name>
    <message>
        <source>Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add or change your home servers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup: add or change your home servers</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ThermostatPanel</name>
    <message>
        <source>Thermostat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, thermostat, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no reading yet</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ThermostatScreen</name>
    <message>
        <source>Thermostat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Indoor temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for the thermostat…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Heat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keeps this set point. Tap to end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep this set point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On hold</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TileToggle</name>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, waiting for the device</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WeatherControl</name>
    <message>
        <source>Weather: %1, tap for the forecast</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WeatherForecastScreen</name>
    <message>
        <source>Weather</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current conditions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Postal code %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching the weather…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forecast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The forecast has not arrived.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZoneRow</name>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start only %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run time for %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dalvo::ConnectionController</name>
    <message>
        <source>Connecting to system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lose connect..</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connected.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dalvo::DebugLogView</name>
    <message>
        <source>1 line was cut; it ends with its full length.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n lines were cut; each ends with its full length.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>dalvo::GarageDoorSwitch</name>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dalvo::GenericOpenCloseSwitch</name>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dalvo::IrrigationZoneRow</name>
    <message>
        <source>Idle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dalvo::LocationServerButton</name>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dalvo::SetpView</name>
    <message>
        <source>Dalvo Client Privacy Statement <byte value="xd"/>
 This application does not collect or share any personal information.<byte value="xd"/>
 The IP address and Layout ID are only stored locally in order to connect to your Dalvoa Control System.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dalvo::Switch</name>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dalvo::TcpCommunicationClient</name>
    <message>
        <source>Unable to connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server certificate refused</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>dalvo::WeatherForecastView</name>
    <message>
        <source>The weather is not configured.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
