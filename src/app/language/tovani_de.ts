<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>AboutView</name>
    <message>
        <source>No analytics or tracking</source>
        <translation>Keine Analyse, kein Tracking</translation>
    </message>
    <message>
        <source>No account, no registration</source>
        <translation>Kein Konto, keine Registrierung</translation>
    </message>
    <message>
        <source>Never records keystrokes, screens or pointer history</source>
        <translation>Zeichnet nie Tastenanschläge, Bildschirminhalte oder Zeigerverlauf auf</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Support</source>
        <extracomment>A link to the program&apos;s support page</extracomment>
        <translation>Support</translation>
    </message>
</context>
<context>
    <name>AppChooser</name>
    <message>
        <source>Search apps</source>
        <translation>Apps suchen</translation>
    </message>
    <message>
        <source>Scroll position</source>
        <translation>Bildlaufposition</translation>
    </message>
    <message>
        <source>No apps found.</source>
        <translation>Keine Apps gefunden.</translation>
    </message>
    <message>
        <source>No app matches this search.</source>
        <translation>Keine App passt zu dieser Suche.</translation>
    </message>
</context>
<context>
    <name>AppCommands</name>
    <message>
        <source>Check for Updates…</source>
        <translation>Nach Aktualisierungen suchen …</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Show Tovani</source>
        <translation>Tovani anzeigen</translation>
    </message>
    <message>
        <source>Start / Stop</source>
        <translation>Starten / Beenden</translation>
    </message>
    <message>
        <source>Pause / Resume</source>
        <translation>Pausieren / Fortsetzen</translation>
    </message>
    <message>
        <source>Quit Tovani</source>
        <translation>Tovani beenden</translation>
    </message>
</context>
<context>
    <name>AppIdentity</name>
    <message>
        <source>Version %1 (%2)</source>
        <extracomment>%1 is the version (&quot;2.1&quot;), %2 the build number (&quot;57&quot;).</extracomment>
        <translation>Version %1 (%2)</translation>
    </message>
</context>
<context>
    <name>AppearanceMode</name>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
</context>
<context>
    <name>ApplicationInterface</name>
    <message>
        <source>Unknown action &apos;%1&apos;</source>
        <translation>Unbekannte Aktion „%1“</translation>
    </message>
    <message>
        <source>Wrong parameter for action &apos;%1&apos;</source>
        <translation>Falscher Parameter für Aktion „%1“</translation>
    </message>
</context>
<context>
    <name>AutomaticMode</name>
    <message>
        <source>Same as Tovani&apos;s Mode</source>
        <translation>Wie Tovanis Modus</translation>
    </message>
</context>
<context>
    <name>AutomationSettingsView</name>
    <message>
        <source>Apps</source>
        <translation>Apps</translation>
    </message>
    <message>
        <source>While one of these apps runs, Tovani keeps the computer awake, and when the last one quits the session ends. A session you start or stop yourself is left as you want it.</source>
        <translation>Solange eine dieser Apps läuft, hält Tovani den Computer wach; wird die letzte beendet, endet die Sitzung. Eine Sitzung, die Sie selbst starten oder beenden, bleibt so, wie Sie es wünschen.</translation>
    </message>
    <message>
        <source>No apps yet: add a video call app, a game or a download manager.</source>
        <translation>Noch keine Apps: Fügen Sie eine Videokonferenz-App, ein Spiel oder einen Download-Manager hinzu.</translation>
    </message>
    <message>
        <source>%1 · not installed</source>
        <extracomment>%1 is the app&apos;s id, such as org.gnome.Totem</extracomment>
        <translation>%1 · nicht installiert</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>A button that takes an app off the list; %1 is the app&apos;s name</extracomment>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <source>Add App…</source>
        <translation>App hinzufügen …</translation>
    </message>
    <message>
        <source>Media &amp; Full Screen</source>
        <translation>Medien &amp; Vollbild</translation>
    </message>
    <message>
        <source>These sessions keep the display on, unless automatic sessions have a mode of their own.</source>
        <translation>Diese Sitzungen halten den Bildschirm eingeschaltet, sofern automatische Sitzungen keinen eigenen Modus haben.</translation>
    </message>
    <message>
        <source>While media plays</source>
        <translation>Bei Medienwiedergabe</translation>
    </message>
    <message>
        <source>Counts</source>
        <extracomment>Which media count as playing: the choices are video players or any sound</extracomment>
        <translation>Berücksichtigen</translation>
    </message>
    <message>
        <source>Only video and full-screen players</source>
        <translation>Nur Video- und Vollbild-Player</translation>
    </message>
    <message>
        <source>Any sound</source>
        <translation>Jeden Ton</translation>
    </message>
    <message>
        <source>After it stops, keep awake for</source>
        <translation>Danach wach halten für</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>%1 s</source>
        <extracomment>%1 is a number of seconds</extracomment>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>While a window is full screen</source>
        <translation>Solange ein Fenster im Vollbild ist</translation>
    </message>
    <message>
        <source>Full-screen detection is not available on this desktop.</source>
        <translation>Die Vollbilderkennung ist in dieser Arbeitsumgebung nicht verfügbar.</translation>
    </message>
    <message>
        <source>Automatic Sessions</source>
        <translation>Automatische Sitzungen</translation>
    </message>
    <message>
        <source>For the sessions that apps, commands, media and full-screen windows hold. Sessions of the schedule run as every session does.</source>
        <translation>Für Sitzungen, die von Apps, Befehlen, Medien und Vollbildfenstern gehalten werden. Sitzungen des Zeitplans laufen wie jede andere Sitzung.</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Length</source>
        <extracomment>How long an automatic session lasts</extracomment>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>From the Command Line</source>
        <translation>Über die Befehlszeile</translation>
    </message>
    <message>
        <source>Keeps the computer awake while the command runs, in this terminal.</source>
        <translation>Hält den Computer wach, solange der Befehl in diesem Terminal läuft.</translation>
    </message>
    <message>
        <source>Keeps it awake while the process with that number runs.</source>
        <extracomment>Explains &quot;tovani --while PID&quot;: PID is the number of a process</extracomment>
        <translation>Hält ihn wach, solange der Prozess mit dieser Nummer läuft.</translation>
    </message>
</context>
<context>
    <name>BackgroundPortalLoginItem</name>
    <message>
        <source>Launch Tovani at login</source>
        <translation>Tovani bei der Anmeldung starten</translation>
    </message>
</context>
<context>
    <name>BatteryMonitor</name>
    <message>
        <source>No battery — always on power adapter</source>
        <translation>Kein Akku – immer am Netzteil</translation>
    </message>
    <message>
        <source>%1%</source>
        <extracomment>The battery&apos;s charge in percent.</extracomment>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>Unknown level</source>
        <translation>Ladestand unbekannt</translation>
    </message>
    <message>
        <source>On battery</source>
        <translation>Im Akkubetrieb</translation>
    </message>
    <message>
        <source>On power adapter</source>
        <translation>Am Netzteil</translation>
    </message>
</context>
<context>
    <name>Catalog</name>
    <message>
        <source>Until It Ends</source>
        <translation>Bis zum Ende</translation>
    </message>
    <message>
        <source>Custom (%1)</source>
        <extracomment>%1 is the custom length: &quot;Custom (1 hr 30 min)&quot;.</extracomment>
        <translation>Benutzerdefiniert (%1)</translation>
    </message>
</context>
<context>
    <name>ClientCommands</name>
    <message>
        <source>Tovani could not be started</source>
        <translation>Tovani konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>the session did not start: %1</source>
        <extracomment>%1 is the running Tovani&apos;s answer.</extracomment>
        <translation>die Sitzung wurde nicht gestartet: %1</translation>
    </message>
    <message>
        <source>the session did not stop: %1</source>
        <extracomment>%1 is the running Tovani&apos;s answer.</extracomment>
        <translation>die Sitzung wurde nicht beendet: %1</translation>
    </message>
    <message>
        <source>process %1 is another user&apos;s</source>
        <extracomment>%1 is a process number.</extracomment>
        <translation>Prozess %1 gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>no process %1 is running</source>
        <translation>es läuft kein Prozess %1</translation>
    </message>
    <message>
        <source>Tovani could not be started; nothing keeps the computer awake</source>
        <translation>Tovani konnte nicht gestartet werden; nichts hält den Computer wach</translation>
    </message>
    <message>
        <source>Tovani did not take the process: %1</source>
        <extracomment>%1 is the running Tovani&apos;s answer.</extracomment>
        <translation>Tovani hat den Prozess nicht übernommen: %1</translation>
    </message>
    <message>
        <source>cannot run %1: %2</source>
        <extracomment>%1 is the command, %2 the system&apos;s reason.</extracomment>
        <translation>%1 kann nicht ausgeführt werden: %2</translation>
    </message>
    <message>
        <source>%1; nothing keeps the computer awake while the command runs</source>
        <extracomment>%1 is what went wrong: &quot;Tovani could not be started&quot;, or the running Tovani&apos;s answer.</extracomment>
        <translation>%1; nichts hält den Computer wach, während der Befehl läuft</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Give --json or --waybar, not both.</source>
        <translation>Geben Sie --json oder --waybar an, nicht beides.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no duration of a second to a day, such as 90m, 1h30m, 2h or 45s.</source>
        <extracomment>%1 is what the user gave.</extracomment>
        <translation>„%1“ ist keine Dauer zwischen einer Sekunde und einem Tag, wie etwa 90m, 1h30m, 2h oder 45s.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no time within the next day, such as 17:30 or 2026-12-24T18:00.</source>
        <extracomment>%1 is what the user gave.</extracomment>
        <translation>„%1“ ist kein Zeitpunkt innerhalb des nächsten Tages, wie etwa 17:30 oder 2026-12-24T18:00.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>Give one of --status, --watch, --start, --stop, --while and --run at a time.</source>
        <translation>Geben Sie jeweils nur eine der Optionen --status, --watch, --start, --stop, --while und --run an.</translation>
    </message>
    <message>
        <source>Unknown mode &apos;%1&apos; for --%2; choose one of: %3.</source>
        <extracomment>%1 is what the user gave, %2 the option&apos;s name, %3 the modes to choose.</extracomment>
        <translation>Unbekannter Modus „%1“ für --%2; wählen Sie einen von: %3.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no process number.</source>
        <translation>„%1“ ist keine Prozessnummer.</translation>
    </message>
    <message>
        <source>Unknown value &apos;%1&apos; for --%2; choose one of: %3.</source>
        <extracomment>%1 is what the user gave, %2 the option&apos;s name, %3 the values to choose.</extracomment>
        <translation>Unbekannter Wert „%1“ für --%2; wählen Sie einen von: %3.</translation>
    </message>
    <message>
        <source>--%1 cannot be given with --%2.</source>
        <extracomment>%1 and %2 are option names.</extracomment>
        <translation>--%1 kann nicht zusammen mit --%2 angegeben werden.</translation>
    </message>
    <message>
        <source>--%1 goes with --%2.</source>
        <extracomment>%1 and %2 are option names: &quot;--wait goes with --while.&quot;</extracomment>
        <translation>--%1 ist nur zusammen mit --%2 möglich.</translation>
    </message>
    <message>
        <source>--%1 goes with --%2 or --%3.</source>
        <extracomment>%1, %2 and %3 are option names: &quot;--json goes with --status or --watch.&quot;</extracomment>
        <translation>--%1 ist nur zusammen mit --%2 oder --%3 möglich.</translation>
    </message>
    <message>
        <source>Give --for or --until, not both.</source>
        <translation>Geben Sie --for oder --until an, nicht beides.</translation>
    </message>
    <message>
        <source>--run needs a command after --, as in: tovani --run -- make -j8</source>
        <translation>--run benötigt einen Befehl nach --, etwa: tovani --run -- make -j8</translation>
    </message>
    <message>
        <source>Usage: tovani [OPTION]...</source>
        <translation>Aufruf: tovani [OPTION]...</translation>
    </message>
    <message>
        <source>Tovani: %1.</source>
        <extracomment>%1 says what the program is: &quot;keep the computer awake on your terms, ...&quot;.</extracomment>
        <translation>Tovani: %1.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Try &apos;tovani --help&apos; for more information.</source>
        <translation>„tovani --help“ liefert weitere Informationen.</translation>
    </message>
</context>
<context>
    <name>CommandOptions</name>
    <message>
        <source>%1 or %2</source>
        <extracomment>Ends a list of names: %1 is &quot;a, b&quot;, %2 the last name.</extracomment>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <source>Start a session, or stop the one that runs.</source>
        <translation>Eine Sitzung starten oder die laufende beenden.</translation>
    </message>
    <message>
        <source>Pause the session, or resume a paused one.</source>
        <translation>Die Sitzung pausieren oder eine pausierte fortsetzen.</translation>
    </message>
    <message>
        <source>Show the main window.</source>
        <translation>Das Hauptfenster anzeigen.</translation>
    </message>
    <message>
        <source>Open the settings window, on the tab TAB when it is given: %1.</source>
        <translation>Das Einstellungsfenster öffnen, auf dem Reiter TAB, falls angegeben: %1.</translation>
    </message>
    <message>
        <source>Quit Tovani. Nothing is started when it does not run.</source>
        <translation>Tovani beenden. Läuft Tovani nicht, wird nichts gestartet.</translation>
    </message>
    <message>
        <source>Print what Tovani does, in a line (with --json, as one JSON object). Exit status 0 while a session is active or paused, 3 without one, 1 when Tovani does not run.</source>
        <translation>In einer Zeile ausgeben, was Tovani tut (mit --json als ein JSON-Objekt). Exit-Status 0, wenn eine Sitzung aktiv oder pausiert ist, 3 ohne Sitzung, 1, wenn Tovani nicht läuft.</translation>
    </message>
    <message>
        <source>Print the status at once and again at every change, until interrupted.</source>
        <translation>Den Status sofort und bei jeder Änderung erneut ausgeben, bis zum Abbruch.</translation>
    </message>
    <message>
        <source>With --status or --watch: as JSON objects.</source>
        <translation>Mit --status oder --watch: als JSON-Objekte.</translation>
    </message>
    <message>
        <source>With --watch: as the JSON that Waybar&apos;s custom module reads, printed again every minute while a session counts down.</source>
        <translation>Mit --watch: als das JSON, das ein benutzerdefiniertes Modul von Waybar liest, jede Minute erneut ausgegeben, solange eine Sitzung herunterzählt.</translation>
    </message>
    <message>
        <source>Start a session, in MODE when it is given (%1), for the length chosen in Tovani or as --for or --until say. A session that runs is replaced.</source>
        <translation>Eine Sitzung starten, im Modus MODE, falls angegeben (%1), für die in Tovani gewählte Dauer oder wie mit --for oder --until angegeben. Eine laufende Sitzung wird ersetzt.</translation>
    </message>
    <message>
        <source>With --start: for DURATION, such as 90m, 1h30m, 2h or 45s, at most a day.</source>
        <translation>Mit --start: für DURATION, etwa 90m, 1h30m, 2h oder 45s, höchstens einen Tag.</translation>
    </message>
    <message>
        <source>With --start: until TIME, such as 17:30 (today, or tomorrow once it has passed) or an ISO 8601 date and time, within a day.</source>
        <translation>Mit --start: bis TIME, etwa 17:30 (heute oder, wenn die Uhrzeit schon vorbei ist, morgen) oder Datum und Uhrzeit nach ISO 8601, innerhalb eines Tages.</translation>
    </message>
    <message>
        <source>Stop the session. Nothing is started when Tovani does not run.</source>
        <translation>Die Sitzung beenden. Läuft Tovani nicht, wird nichts gestartet.</translation>
    </message>
    <message>
        <source>Keep the computer awake while the process PID, one of yours, runs; return at once unless --wait is given.</source>
        <translation>Den Computer wach halten, solange der Prozess PID (einer Ihrer eigenen) läuft; sofort zurückkehren, außer wenn --wait angegeben ist.</translation>
    </message>
    <message>
        <source>With --while: return once the process has ended.</source>
        <translation>Mit --while: erst zurückkehren, wenn der Prozess beendet ist.</translation>
    </message>
    <message>
        <source>Run the command that follows -- in this terminal, keeping the computer awake while it runs, and exit with its status (128 + N when signal N ended it).</source>
        <translation>Den Befehl nach -- in diesem Terminal ausführen, den Computer wach halten, solange er läuft, und mit seinem Exit-Status beenden (128 + N, wenn Signal N ihn beendet hat).</translation>
    </message>
    <message>
        <source>With --run or --while: the mode of the session they hold (%1).</source>
        <translation>Mit --run oder --while: der Modus der Sitzung, die sie halten (%1).</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version anzeigen und beenden.</translation>
    </message>
    <message>
        <source>keep the computer awake on your terms, from the system tray</source>
        <translation>den Computer nach Ihren Vorgaben wach halten, direkt aus dem Systemabschnitt der Kontrollleiste</translation>
    </message>
    <message>
        <source>Without an option, Tovani starts, or shows itself when it already runs. The options below hand a request to the Tovani that runs, over D-Bus, and Tovani is started first when none runs (but not to quit it, stop it or ask its status). --status, --watch, --start, --stop, --while and --run are answered here, one at a time.</source>
        <translation>Ohne Option startet Tovani oder zeigt sich, wenn es bereits läuft. Die folgenden Optionen übergeben über D-Bus eine Anfrage an das laufende Tovani; läuft keines, wird Tovani zuerst gestartet (nicht jedoch zum Beenden, zum Stoppen oder für eine Statusabfrage). --status, --watch, --start, --stop, --while und --run werden hier beantwortet, jeweils eine Option auf einmal.</translation>
    </message>
</context>
<context>
    <name>DurationPresetPicker</name>
    <message>
        <source>Run for</source>
        <extracomment>Before the hours and minutes of a custom session length</extracomment>
        <translation>Laufzeit</translation>
    </message>
    <message>
        <source>%1 h</source>
        <extracomment>%1 is a number of hours</extracomment>
        <translation>%1 Std.</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>%1 min</source>
        <extracomment>%1 is a number of minutes</extracomment>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
</context>
<context>
    <name>FocusScrollView</name>
    <message>
        <source>Scroll position</source>
        <translation>Bildlaufposition</translation>
    </message>
    <message>
        <source>Horizontal scroll position</source>
        <translation>Horizontale Bildlaufposition</translation>
    </message>
</context>
<context>
    <name>GeneralSettingsView</name>
    <message>
        <source>Couldn&apos;t update login item: %1</source>
        <extracomment>%1 is the reason the desktop gave</extracomment>
        <translation>Autostart-Eintrag konnte nicht aktualisiert werden: %1</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Launch Tovani at login</source>
        <translation>Tovani bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Approval needed: allow Tovani to run in the background in your desktop&apos;s settings.</source>
        <translation>Zustimmung erforderlich: Erlauben Sie Tovani in den Einstellungen Ihrer Arbeitsumgebung, im Hintergrund zu laufen.</translation>
    </message>
    <message>
        <source>Open Startup Applications</source>
        <extracomment>Opens the desktop&apos;s list of programs started at login</extracomment>
        <translation>Startprogramme öffnen</translation>
    </message>
    <message>
        <source>Start a session when Tovani opens</source>
        <translation>Beim Öffnen von Tovani eine Sitzung starten</translation>
    </message>
    <message>
        <source>Remember settings between launches</source>
        <translation>Einstellungen über Neustarts hinweg merken</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Hide Dock icon</source>
        <translation>Dock-Symbol ausblenden</translation>
    </message>
    <message>
        <source>Show countdown in menu bar</source>
        <translation>Countdown in der Leiste anzeigen</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Benachrichtigungen</translation>
    </message>
    <message>
        <source>Notify when a session starts or ends</source>
        <translation>Benachrichtigen, wenn eine Sitzung beginnt oder endet</translation>
    </message>
    <message>
        <source>Notifications are turned off: no notification service answered on this desktop.</source>
        <translation>Benachrichtigungen sind ausgeschaltet: In dieser Arbeitsumgebung hat kein Benachrichtigungsdienst geantwortet.</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Aktualisierungen</translation>
    </message>
    <message>
        <source>Check for updates automatically</source>
        <translation>Automatisch nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Version %1</source>
        <extracomment>%1 is the program&apos;s version number</extracomment>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Check Now</source>
        <extracomment>Checks for updates now</extracomment>
        <translation>Jetzt suchen</translation>
    </message>
    <message>
        <source>Reset All Settings…</source>
        <translation>Alle Einstellungen zurücksetzen …</translation>
    </message>
    <message>
        <source>Reset all settings to their defaults?</source>
        <translation>Alle Einstellungen auf die Standardwerte zurücksetzen?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Confirms the reset of all settings</extracomment>
        <translation>Zurücksetzen</translation>
    </message>
</context>
<context>
    <name>IntervalField</name>
    <message>
        <source>Interval</source>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>What a screen reader calls the field: %1 is what it sets, %2 its unit (minutes or seconds)</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>min</source>
        <extracomment>The unit segment for minutes</extracomment>
        <translation>Min.</translation>
    </message>
    <message>
        <source>sec</source>
        <extracomment>The unit segment for seconds</extracomment>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Session</source>
        <extracomment>The tile with the time the session has run so far</extracomment>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>Remaining</source>
        <extracomment>The tile with the time left until the session ends</extracomment>
        <translation>Verbleibend</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Session Length</source>
        <translation>Sitzungsdauer</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausieren</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
</context>
<context>
    <name>MenuBarLabel</name>
    <message>
        <source>Tovani, %1</source>
        <extracomment>Read by screen readers for the tray icon; %1 is the state: &quot;Active&quot;, &quot;Paused&quot;.</extracomment>
        <translation>Tovani, %1</translation>
    </message>
</context>
<context>
    <name>MenuBarView</name>
    <message>
        <source>Start</source>
        <extracomment>The button that starts a session</extracomment>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>The button that stops the running session</extracomment>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausieren</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Session</source>
        <extracomment>The time the session has run so far</extracomment>
        <translation>Sitzung</translation>
    </message>
    <message>
        <source>Remaining</source>
        <extracomment>The time left until the session ends</extracomment>
        <translation>Verbleibend</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>Interval</source>
        <extracomment>How often the pointer moves</extracomment>
        <translation>Intervall</translation>
    </message>
    <message>
        <source>Duration</source>
        <extracomment>How long a session lasts</extracomment>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Open Tovani</source>
        <translation>Tovani öffnen</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen …</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Nach Aktualisierungen suchen …</translation>
    </message>
    <message>
        <source>Quit Tovani</source>
        <translation>Tovani beenden</translation>
    </message>
</context>
<context>
    <name>MenuBarWindow</name>
    <message>
        <source>Tovani Status</source>
        <extracomment>The title of the tray icon&apos;s status window</extracomment>
        <translation>Tovani-Status</translation>
    </message>
</context>
<context>
    <name>MenuPicker</name>
    <message>
        <source>%1, %2</source>
        <extracomment>What a screen reader calls a pop-up menu: %1 is what it chooses, %2 the chosen entry</extracomment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>ModeOptions</name>
    <message>
        <source>Movement</source>
        <extracomment>The options of the pointer nudger: how often and how far it moves the pointer</extracomment>
        <translation>Bewegung</translation>
    </message>
    <message>
        <source>Move every</source>
        <translation>Bewegen alle</translation>
    </message>
    <message>
        <source>Distance</source>
        <extracomment>How far the pointer moves each time</extracomment>
        <translation>Strecke</translation>
    </message>
    <message>
        <source>%1 px</source>
        <extracomment>%1 is a distance in pixels</extracomment>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>Only move when I&apos;m idle</source>
        <translation>Nur bewegen, wenn ich inaktiv bin</translation>
    </message>
    <message>
        <source>Smart Mode</source>
        <translation>Intelligenter Modus</translation>
    </message>
    <message>
        <source>Engage after idle</source>
        <translation>Eingreifen nach Inaktivität</translation>
    </message>
    <message>
        <source>Keeps the display and computer awake once you&apos;ve been inactive this long, and steps back as soon as you return. Choose a time shorter than your display-sleep setting.</source>
        <translation>Hält Bildschirm und Computer wach, sobald Sie so lange inaktiv waren, und zieht sich zurück, sobald Sie wiederkommen. Wählen Sie eine kürzere Zeit als die, nach der Ihr Bildschirm abschaltet.</translation>
    </message>
</context>
<context>
    <name>OperatingMode</name>
    <message>
        <source>Mouse Jiggler</source>
        <translation>Mausbeweger</translation>
    </message>
    <message>
        <source>Moves the pointer a few pixels when you&apos;re idle.</source>
        <translation>Bewegt den Zeiger um ein paar Pixel, wenn Sie inaktiv sind.</translation>
    </message>
    <message>
        <source>Keep Awake</source>
        <translation>Wach halten</translation>
    </message>
    <message>
        <source>Prevents system sleep. The display may still turn off.</source>
        <translation>Verhindert den Ruhezustand. Der Bildschirm kann sich weiterhin abschalten.</translation>
    </message>
    <message>
        <source>Display Awake</source>
        <translation>Bildschirm an</translation>
    </message>
    <message>
        <source>Keeps both the display and the computer awake.</source>
        <translation>Hält Bildschirm und Computer wach.</translation>
    </message>
    <message>
        <source>Smart Mode</source>
        <translation>Intelligenter Modus</translation>
    </message>
    <message>
        <source>Engages only after a period of inactivity.</source>
        <translation>Greift erst nach einer Weile der Inaktivität ein.</translation>
    </message>
</context>
<context>
    <name>PermissionBanner</name>
    <message>
        <source>Pointer access needed</source>
        <translation>Zeigerzugriff erforderlich</translation>
    </message>
    <message>
        <source>To move the pointer, allow Tovani to control it when your desktop asks. Until then it keeps your computer awake without moving the pointer.</source>
        <translation>Um den Zeiger zu bewegen, erlauben Sie Tovani dessen Steuerung, wenn Ihre Arbeitsumgebung nachfragt. Bis dahin hält Tovani Ihren Computer wach, ohne den Zeiger zu bewegen.</translation>
    </message>
    <message>
        <source>Grant Access…</source>
        <translation>Zugriff gewähren …</translation>
    </message>
    <message>
        <source>Already On? Relaunch</source>
        <extracomment>A button: the access was already allowed, so Tovani restarts to use it</extracomment>
        <translation>Schon erlaubt? Neu starten</translation>
    </message>
    <message>
        <source>If you already allowed it on your desktop, relaunching applies it.</source>
        <translation>Wenn Sie es in Ihrer Arbeitsumgebung bereits erlaubt haben, wird es durch einen Neustart wirksam.</translation>
    </message>
    <message>
        <source>How?</source>
        <extracomment>A link to the steps for allowing pointer access</extracomment>
        <translation>Wie?</translation>
    </message>
</context>
<context>
    <name>PermissionsService</name>
    <message>
        <source>Allow Tovani to move the pointer</source>
        <translation>Tovani erlauben, den Zeiger zu bewegen</translation>
    </message>
    <message>
        <source>Mouse Jiggler mode nudges the pointer by a few pixels. The desktop only allows that for apps you approve when it asks to allow remote control of the pointer.

Tovani never reads keystrokes, the screen, or pointer history. Until access is granted, it keeps your computer awake through the system&apos;s power management instead.</source>
        <translation>Der Mausbeweger-Modus stupst den Zeiger um ein paar Pixel an. Die Arbeitsumgebung erlaubt das nur Apps, denen Sie zustimmen, wenn sie fragt, ob die Fernsteuerung des Zeigers erlaubt werden soll.

Tovani liest niemals Tastenanschläge, den Bildschirm oder den Zeigerverlauf. Bis der Zugriff gewährt ist, hält es Ihren Computer stattdessen über die Energieverwaltung des Systems wach.</translation>
    </message>
    <message>
        <source>Grant Access…</source>
        <translation>Zugriff gewähren …</translation>
    </message>
    <message>
        <source>Start Without Moving</source>
        <translation>Ohne Bewegen starten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>PermissionsSettingsView</name>
    <message>
        <source>Status</source>
        <extracomment>Whether Tovani may move the pointer</extracomment>
        <translation>Status</translation>
    </message>
    <message>
        <source>Pointer access</source>
        <translation>Zeigerzugriff</translation>
    </message>
    <message>
        <source>Granted — Mouse Jiggler can move the pointer.</source>
        <extracomment>Mouse Jiggler is the name of the mode that moves the pointer</extracomment>
        <translation>Gewährt – der Mausbeweger kann den Zeiger bewegen.</translation>
    </message>
    <message>
        <source>Not granted — needed only for Mouse Jiggler mode.</source>
        <extracomment>Mouse Jiggler is the name of the mode that moves the pointer</extracomment>
        <translation>Nicht gewährt – nur für den Mausbeweger-Modus nötig.</translation>
    </message>
    <message>
        <source>Grant Access…</source>
        <translation>Zugriff gewähren …</translation>
    </message>
    <message>
        <source>How to grant access</source>
        <translation>So gewähren Sie den Zugriff</translation>
    </message>
    <message>
        <source>Click &lt;b&gt;Grant Access…&lt;/b&gt;. Your desktop asks whether Tovani may control the pointer.</source>
        <extracomment>Grant Access… is the title of the button above, written as that button is</extracomment>
        <translation>Klicken Sie auf &lt;b&gt;Zugriff gewähren …&lt;/b&gt;. Ihre Arbeitsumgebung fragt, ob Tovani den Zeiger steuern darf.</translation>
    </message>
    <message>
        <source>Allow it in that dialog. Tovani asks for the pointer only, not for the keyboard or the screen.</source>
        <translation>Erlauben Sie es in diesem Dialog. Tovani fragt nur nach dem Zeiger, nicht nach Tastatur oder Bildschirm.</translation>
    </message>
    <message>
        <source>Come back here. The status above updates automatically.</source>
        <translation>Kehren Sie hierher zurück. Der Status oben wird automatisch aktualisiert.</translation>
    </message>
    <message>
        <source>Allowed it but the status still says Not granted? Click &lt;b&gt;Relaunch&lt;/b&gt;. If that doesn&apos;t help, open the help on pointer access below and follow its steps.</source>
        <extracomment>&quot;Not granted&quot; as the status above says it; Relaunch as in the button below</extracomment>
        <translation>Erlaubt, aber der Status lautet weiterhin Nicht gewährt? Klicken Sie auf &lt;b&gt;Neu starten&lt;/b&gt;. Falls das nicht hilft, öffnen Sie unten die Hilfe zum Zeigerzugriff und folgen Sie den Schritten dort.</translation>
    </message>
    <message>
        <source>Relaunch Tovani</source>
        <translation>Tovani neu starten</translation>
    </message>
    <message>
        <source>Open Help on Pointer Access</source>
        <translation>Hilfe zum Zeigerzugriff öffnen</translation>
    </message>
    <message>
        <source>Why this permission?</source>
        <translation>Warum diese Berechtigung?</translation>
    </message>
    <message>
        <source>Desktops on Wayland only let approved apps generate pointer movement. Tovani uses it solely to post a 1–10 pixel move and move the pointer straight back. It never reads keystrokes, captures the screen, or records pointer history.

Keep Awake, Display Awake and Smart Mode use the desktop&apos;s power management and need no permissions at all.</source>
        <extracomment>Keep Awake, Display Awake and Smart Mode are the names of the other modes</extracomment>
        <translation>Arbeitsumgebungen unter Wayland erlauben nur zugelassenen Apps, Zeigerbewegungen zu erzeugen. Tovani nutzt dies ausschließlich, um den Zeiger um 1–10 Pixel zu verschieben und sofort zurückzusetzen. Es liest niemals Tastenanschläge, nimmt keine Bildschirminhalte auf und zeichnet keinen Zeigerverlauf auf.

Die Modi Wach halten, Bildschirm an und Intelligenter Modus nutzen die Energieverwaltung der Arbeitsumgebung und benötigen keinerlei Berechtigungen.</translation>
    </message>
</context>
<context>
    <name>PortalHotKeyPlatform</name>
    <message>
        <source>Start or stop a session</source>
        <translation>Sitzung starten oder beenden</translation>
    </message>
</context>
<context>
    <name>PowerButton</name>
    <message>
        <source>Start Tovani</source>
        <translation>Tovani starten</translation>
    </message>
    <message>
        <source>Stop Tovani</source>
        <translation>Tovani anhalten</translation>
    </message>
</context>
<context>
    <name>PowerSettingsView</name>
    <message>
        <source>Battery</source>
        <translation>Akku</translation>
    </message>
    <message>
        <source>This computer has no battery, so these options never take effect.</source>
        <translation>Dieser Computer hat keinen Akku, daher wirken sich diese Optionen nie aus.</translation>
    </message>
    <message>
        <source>Power source</source>
        <translation>Stromquelle</translation>
    </message>
    <message>
        <source>Pause while running on battery</source>
        <translation>Im Akkubetrieb pausieren</translation>
    </message>
    <message>
        <source>Stop when battery is low</source>
        <translation>Bei niedrigem Akkustand beenden</translation>
    </message>
    <message>
        <source>Stop at or below</source>
        <extracomment>The battery charge at which a session stops</extracomment>
        <translation>Beenden bei oder unter</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>%1%</source>
        <extracomment>%1 is a battery charge in percent</extracomment>
        <translation>%1&#xa0;%</translation>
    </message>
    <message>
        <source>Mouse Jiggler</source>
        <extracomment>The name of the mode that moves the pointer</extracomment>
        <translation>Mausbeweger</translation>
    </message>
    <message>
        <source>Only move the pointer when I&apos;m idle</source>
        <translation>Zeiger nur bewegen, wenn ich inaktiv bin</translation>
    </message>
    <message>
        <source>Sleep &amp; Lock</source>
        <translation>Ruhezustand &amp; Sperre</translation>
    </message>
    <message>
        <source>Tovani only blocks &lt;i&gt;idle&lt;/i&gt; sleep. Choosing Sleep, closing the lid, or locking the screen always works — sessions pause while the screen is locked or the computer is asleep, and resume afterwards.</source>
        <translation>Tovani verhindert nur den Ruhezustand &lt;i&gt;bei Inaktivität&lt;/i&gt;. Den Ruhezustand von Hand wählen, den Deckel schließen oder den Bildschirm sperren funktioniert immer – Sitzungen pausieren, solange der Bildschirm gesperrt ist oder der Computer schläft, und werden danach fortgesetzt.</translation>
    </message>
</context>
<context>
    <name>PulseAudioStreams</name>
    <message>
        <source>an app</source>
        <extracomment>Ends &quot;while an app plays media&quot; when the stream names no program.</extracomment>
        <translation>eine App</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>&quot;RTL&quot; in a language written from right to left, else &quot;LTR&quot;</extracomment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>RunningTovani</name>
    <message>
        <source>the running Tovani did not take the request to show itself: %1</source>
        <extracomment>%1 is the running Tovani&apos;s answer.</extracomment>
        <translation>das laufende Tovani hat die Anfrage, sich anzuzeigen, nicht angenommen: %1</translation>
    </message>
    <message>
        <source>the running Tovani did not take the action &apos;%1&apos;: %2</source>
        <extracomment>%1 is the action&apos;s name (&quot;toggle&quot;), %2 the running Tovani&apos;s answer.</extracomment>
        <translation>das laufende Tovani hat die Aktion „%1“ nicht angenommen: %2</translation>
    </message>
</context>
<context>
    <name>ScheduleRuleRow</name>
    <message>
        <source>Enabled</source>
        <extracomment>The switch that turns one schedule window on or off</extracomment>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>From</source>
        <extracomment>The time a schedule window starts</extracomment>
        <translation>Von</translation>
    </message>
    <message>
        <source>to</source>
        <extracomment>Between the start and the end time of a schedule window: 9:00 to 17:00</extracomment>
        <translation>bis</translation>
    </message>
    <message>
        <source>To</source>
        <extracomment>The time a schedule window ends</extracomment>
        <translation>Bis</translation>
    </message>
    <message>
        <source>Delete window</source>
        <extracomment>A window is a span of time in the weekly schedule</extracomment>
        <translation>Zeitfenster löschen</translation>
    </message>
</context>
<context>
    <name>ScheduleSettingsView</name>
    <message>
        <source>Tovani starts when a window begins and stops at its end, unless you started the session yourself. Overnight windows (e.g. 22:00 – 06:00) are supported.</source>
        <extracomment>A window is a span of time in the weekly schedule</extracomment>
        <translation>Tovani startet, wenn ein Zeitfenster beginnt, und endet mit dessen Ende, sofern Sie die Sitzung nicht selbst gestartet haben. Zeitfenster über Nacht (z. B. 22:00 – 06:00) werden unterstützt.</translation>
    </message>
    <message>
        <source>Activate automatically on a schedule</source>
        <translation>Automatisch nach Zeitplan aktivieren</translation>
    </message>
    <message>
        <source>Windows</source>
        <extracomment>The spans of time in the weekly schedule, not windows on the screen</extracomment>
        <translation>Zeitfenster</translation>
    </message>
    <message>
        <source>No windows yet.</source>
        <extracomment>A window is a span of time in the weekly schedule</extracomment>
        <translation>Noch keine Zeitfenster.</translation>
    </message>
    <message>
        <source>Add Window</source>
        <extracomment>Adds a span of time to the weekly schedule</extracomment>
        <translation>Zeitfenster hinzufügen</translation>
    </message>
</context>
<context>
    <name>SessionController</name>
    <message>
        <source>Your computer can sleep normally again.</source>
        <translation>Ihr Computer kann wieder normal in den Ruhezustand wechseln.</translation>
    </message>
    <message>
        <source>Tovani didn&apos;t start</source>
        <translation>Tovani wurde nicht gestartet</translation>
    </message>
    <message>
        <source>Battery is at %1%, below your %2% limit.</source>
        <extracomment>%1 is the battery&apos;s charge, %2 the lowest charge the user allows sessions at.</extracomment>
        <translation>Der Akkustand von %1&#xa0;% liegt unter Ihrer Grenze von %2&#xa0;%.</translation>
    </message>
    <message>
        <source>%1 %2.</source>
        <extracomment>%1 is the mode (&quot;Keep Awake&quot;), %2 what holds the session (&quot;while Firefox runs&quot;).</extracomment>
        <translation>%1, %2.</translation>
    </message>
    <message>
        <source>%1 %2, for %3 at most.</source>
        <extracomment>%1 is the mode (&quot;Keep Awake&quot;), %2 what holds the session (&quot;while Firefox runs&quot;), %3 the session&apos;s length (&quot;1 hr 30 min&quot;).</extracomment>
        <translation>%1, %2, höchstens %3.</translation>
    </message>
    <message>
        <source>%1 until you stop it.</source>
        <extracomment>%1 is the mode (&quot;Keep Awake&quot;).</extracomment>
        <translation>%1, bis Sie die Sitzung beenden.</translation>
    </message>
    <message>
        <source>%1 for %2.</source>
        <extracomment>%1 is the mode (&quot;Keep Awake&quot;), %2 the session&apos;s length (&quot;1 hr 30 min&quot;).</extracomment>
        <translation>%1 für %2.</translation>
    </message>
    <message>
        <source>Tovani is on</source>
        <translation>Tovani ist aktiv</translation>
    </message>
    <message>
        <source>Session complete</source>
        <translation>Sitzung abgeschlossen</translation>
    </message>
    <message>
        <source>Tovani stopped</source>
        <translation>Tovani wurde angehalten</translation>
    </message>
    <message>
        <source>Battery at %1% is below your limit.</source>
        <extracomment>%1 is the battery&apos;s charge.</extracomment>
        <translation>Der Akkustand von %1&#xa0;% liegt unter Ihrer Grenze.</translation>
    </message>
    <message>
        <source>Battery is below your limit.</source>
        <translation>Der Akkustand liegt unter Ihrer Grenze.</translation>
    </message>
    <message>
        <source>Scheduled session ended</source>
        <translation>Geplante Sitzung beendet</translation>
    </message>
    <message>
        <source>Session ended</source>
        <translation>Sitzung beendet</translation>
    </message>
    <message>
        <source>Tovani is keeping this computer awake</source>
        <translation>Tovani hält diesen Computer wach</translation>
    </message>
    <message>
        <source>Next move</source>
        <translation>Nächste Bewegung</translation>
    </message>
    <message>
        <source>Engages in</source>
        <translation>Aktiv in</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Engaged</source>
        <translation>Aktiviert</translation>
    </message>
    <message>
        <source>Assertion</source>
        <translation>Schlafsperre</translation>
    </message>
    <message>
        <source>Held</source>
        <translation>Aktiv</translation>
    </message>
</context>
<context>
    <name>SessionHolders</name>
    <message>
        <source>while your schedule&apos;s window is open</source>
        <translation>solange ein Zeitfenster Ihres Zeitplans offen ist</translation>
    </message>
    <message>
        <source>while %1 plays media</source>
        <extracomment>%1 is a media player: &quot;while mpv plays media&quot;.</extracomment>
        <translation>solange %1 Medien wiedergibt</translation>
    </message>
    <message>
        <source>while a window is full screen</source>
        <translation>solange ein Fenster im Vollbild ist</translation>
    </message>
    <message>
        <source>while %1 runs</source>
        <extracomment>%1 is an app or a quoted command: &quot;while Firefox runs&quot;, &quot;while “make -j8” runs&quot;.</extracomment>
        <translation>solange %1 läuft</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <extracomment>%1 is the phrase of the first holder (&quot;while Firefox runs&quot;), %n how many others hold the session.</extracomment>
        <translation>
            <numerusform>%1 und %n weiterer</numerusform>
            <numerusform>%1 und %n weitere</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SessionInterface</name>
    <message>
        <source>Unknown mode &apos;%1&apos;</source>
        <translation>Unbekannter Modus „%1“</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;</source>
        <translation>Unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>Give a duration or an end, not both</source>
        <translation>Geben Sie eine Dauer oder ein Ende an, nicht beides</translation>
    </message>
    <message>
        <source>The duration must be 1 to 86400 seconds</source>
        <translation>Die Dauer muss 1 bis 86400 Sekunden betragen</translation>
    </message>
    <message>
        <source>The end must be within the next 24 hours</source>
        <translation>Das Ende muss innerhalb der nächsten 24 Stunden liegen</translation>
    </message>
    <message>
        <source>The reason is longer than %1 characters</source>
        <translation>Der Grund ist länger als %1 Zeichen</translation>
    </message>
    <message>
        <source>No process handle</source>
        <translation>Kein Prozess-Handle</translation>
    </message>
    <message>
        <source>The process has ended</source>
        <translation>Der Prozess ist beendet</translation>
    </message>
    <message>
        <source>The process is another user&apos;s</source>
        <translation>Der Prozess gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>Not a process handle (a pidfd)</source>
        <translation>Kein Prozess-Handle (pidfd)</translation>
    </message>
    <message>
        <source>The process handle cannot be kept</source>
        <translation>Das Prozess-Handle kann nicht behalten werden</translation>
    </message>
    <message>
        <source>a process</source>
        <extracomment>Ends &quot;Kept awake while a process runs&quot; when the process has no name.</extracomment>
        <translation>ein Prozess</translation>
    </message>
    <message>
        <source>“%1”</source>
        <extracomment>Quotes a command line: &quot;while “make -j8” runs&quot;.</extracomment>
        <translation>„%1“</translation>
    </message>
</context>
<context>
    <name>SessionPreset</name>
    <message>
        <source>15 min</source>
        <translation>15 Minuten</translation>
    </message>
    <message>
        <source>15m</source>
        <translation>15 Min.</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>30 Minuten</translation>
    </message>
    <message>
        <source>30m</source>
        <translation>30 Min.</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>1 Stunde</translation>
    </message>
    <message>
        <source>1h</source>
        <translation>1 Std.</translation>
    </message>
    <message>
        <source>2 hours</source>
        <translation>2 Stunden</translation>
    </message>
    <message>
        <source>2h</source>
        <translation>2 Std.</translation>
    </message>
    <message>
        <source>4 hours</source>
        <translation>4 Stunden</translation>
    </message>
    <message>
        <source>4h</source>
        <translation>4 Std.</translation>
    </message>
    <message>
        <source>8 hours</source>
        <translation>8 Stunden</translation>
    </message>
    <message>
        <source>8h</source>
        <translation>8 Std.</translation>
    </message>
    <message>
        <source>Indefinitely</source>
        <translation>Unbegrenzt</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Eigene</translation>
    </message>
</context>
<context>
    <name>SessionStatus</name>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>Inaktiv</translation>
    </message>
    <message>
        <source>Paused on battery</source>
        <translation>Pausiert im Akkubetrieb</translation>
    </message>
    <message>
        <source>Paused while locked</source>
        <translation>Pausiert, da gesperrt</translation>
    </message>
    <message>
        <source>Paused for sleep</source>
        <translation>Pausiert im Ruhezustand</translation>
    </message>
    <message>
        <source>Kept awake %1</source>
        <extracomment>%1 says what holds the session: &quot;while Firefox runs&quot;, &quot;while your schedule&apos;s window is open&quot;, &quot;while mpv plays media and 2 more&quot;.</extracomment>
        <translation>Wach gehalten, %1</translation>
    </message>
</context>
<context>
    <name>SettingsTab</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>Energie</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <source>Automation</source>
        <translation>Automatisierung</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>Berechtigungen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Tovani Settings</source>
        <translation>Tovani-Einstellungen</translation>
    </message>
</context>
<context>
    <name>ShortcutRecorder</name>
    <message>
        <source>Type shortcut…</source>
        <extracomment>The shortcut button while it waits for the keys</extracomment>
        <translation>Tastenkürzel drücken …</translation>
    </message>
    <message>
        <source>Record Shortcut</source>
        <translation>Tastenkürzel aufnehmen</translation>
    </message>
    <message>
        <source>Type shortcut</source>
        <translation>Tastenkürzel drücken</translation>
    </message>
    <message>
        <source>Shortcut %1</source>
        <extracomment>What a screen reader calls the shortcut button; %1 is the shortcut, or Record Shortcut</extracomment>
        <translation>Tastenkürzel %1</translation>
    </message>
    <message>
        <source>Remove shortcut</source>
        <translation>Tastenkürzel entfernen</translation>
    </message>
</context>
<context>
    <name>ShortcutSettingsView</name>
    <message>
        <source>Global Shortcut</source>
        <translation>Globales Tastenkürzel</translation>
    </message>
    <message>
        <source>Works from any app. Use at least one of Ctrl, Alt or Super, or a function key. Press Esc to cancel recording.</source>
        <translation>Funktioniert in jeder App. Verwenden Sie mindestens eine der Tasten Ctrl, Alt oder Super oder eine Funktionstaste. Drücken Sie Esc, um die Aufnahme abzubrechen.</translation>
    </message>
    <message>
        <source>Start / Stop</source>
        <extracomment>The command the shortcut gives: start a session, or stop the running one</extracomment>
        <translation>Starten / Beenden</translation>
    </message>
    <message>
        <source>Restore Default (%1)</source>
        <extracomment>%1 is the default shortcut, such as Ctrl+Shift+S</extracomment>
        <translation>Standard wiederherstellen (%1)</translation>
    </message>
</context>
<context>
    <name>StatTile</name>
    <message>
        <source>%1, %2</source>
        <extracomment>What a screen reader says for a live figure: %1 is its title, %2 its value</extracomment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>StatusBadge</name>
    <message>
        <source>Active</source>
        <extracomment>The state of the session, shown in a coloured badge: a session runs</extracomment>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Paused</source>
        <extracomment>The state of the session: it runs but holds back for now</extracomment>
        <translation>Pausiert</translation>
    </message>
    <message>
        <source>Inactive</source>
        <extracomment>The state of the session: none runs</extracomment>
        <translation>Inaktiv</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <extracomment>What a screen reader says for the badge; %1 is Active, Paused or Inactive</extracomment>
        <translation>Status: %1</translation>
    </message>
</context>
<context>
    <name>StatusText</name>
    <message>
        <source>Tovani is not running</source>
        <translation>Tovani läuft nicht</translation>
    </message>
    <message>
        <source>%1: %2, %3 left</source>
        <extracomment>%1 is the state (&quot;Active&quot;), %2 the mode, %3 the time left as a clock (&quot;1:12:30&quot;).</extracomment>
        <translation>%1: %2, noch %3</translation>
    </message>
    <message>
        <source>%1: %2, until stopped</source>
        <extracomment>%1 is the state (&quot;Active&quot;), %2 the mode.</extracomment>
        <translation>%1: %2, bis zum Beenden</translation>
    </message>
    <message>
        <source>%1: %2 %3, %4 left</source>
        <extracomment>%1 is the state (&quot;Active&quot;), %2 the mode, %3 what holds the session (&quot;while Firefox runs&quot;), %4 the time left as a clock (&quot;1:12:30&quot;).</extracomment>
        <translation>%1: %2, %3, noch %4</translation>
    </message>
    <message>
        <source>%1: %2 %3</source>
        <extracomment>%1 is the state (&quot;Active&quot;), %2 the mode, %3 what holds the session (&quot;while Firefox runs&quot;).</extracomment>
        <translation>%1: %2, %3</translation>
    </message>
    <message>
        <source>off</source>
        <extracomment>Shown in the status bar without a session.</extracomment>
        <translation>aus</translation>
    </message>
    <message>
        <source>Tovani: %1</source>
        <extracomment>%1 is the status line: &quot;Active: Keep Awake, 1:12:30 left&quot;.</extracomment>
        <translation>Tovani: %1</translation>
    </message>
</context>
<context>
    <name>Stepper</name>
    <message>
        <source>%1, %2</source>
        <extracomment>What a screen reader calls a stepper: %1 is what it sets, %2 the unit of its value (&quot;percent&quot;, &quot;seconds&quot;)</extracomment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>TimeFormat</name>
    <message>
        <source>%1 sec</source>
        <extracomment>Abbreviated: %1 is a number of seconds.</extracomment>
        <translation>%1 Sek.</translation>
    </message>
    <message>
        <source>%1 hr</source>
        <extracomment>Abbreviated: %1 is a number of hours.</extracomment>
        <translation>%1 Std.</translation>
    </message>
    <message>
        <source>%1 min</source>
        <extracomment>Abbreviated: %1 is a number of minutes.</extracomment>
        <translation>%1 Min.</translation>
    </message>
</context>
<context>
    <name>TrayMenuWindow</name>
    <message>
        <source>Tovani Menu</source>
        <extracomment>The title of the tray icon&apos;s menu window</extracomment>
        <translation>Tovani-Menü</translation>
    </message>
</context>
<context>
    <name>UpdateProblemText</name>
    <message>
        <source>The update information couldn&apos;t be verified, so Tovani ignored it.</source>
        <translation>Die Aktualisierungsinformationen konnten nicht überprüft werden, daher hat Tovani sie ignoriert.</translation>
    </message>
    <message>
        <source>The update information is not valid.</source>
        <translation>Die Aktualisierungsinformationen sind ungültig.</translation>
    </message>
    <message>
        <source>The download didn&apos;t match the published update, so Tovani deleted it.</source>
        <translation>Der Download stimmte nicht mit der veröffentlichten Aktualisierung überein, daher hat Tovani ihn gelöscht.</translation>
    </message>
    <message>
        <source>Tovani couldn&apos;t reach the update server. Check your connection and try again.</source>
        <translation>Tovani konnte den Aktualisierungsserver nicht erreichen. Überprüfen Sie Ihre Verbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The update server didn&apos;t answer in time. Try again later.</source>
        <translation>Der Aktualisierungsserver hat nicht rechtzeitig geantwortet. Versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>This copy of Tovani has no valid key to verify updates with.</source>
        <translation>Dieser Tovani-Kopie fehlt ein gültiger Schlüssel zum Überprüfen von Aktualisierungen.</translation>
    </message>
    <message>
        <source>Tovani couldn&apos;t save the download in your download folder.</source>
        <translation>Tovani konnte den Download nicht in Ihrem Download-Ordner speichern.</translation>
    </message>
</context>
<context>
    <name>UpdateWindow</name>
    <message>
        <source>Software Update</source>
        <translation>Softwareaktualisierung</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>Nach Aktualisierungen wird gesucht …</translation>
    </message>
    <message>
        <source>You&apos;re up to date.</source>
        <translation>Sie sind auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>Tovani %1 is available</source>
        <extracomment>%1 is the version number of the newer release</extracomment>
        <translation>Tovani %1 ist verfügbar</translation>
    </message>
    <message>
        <source>Downloading Tovani %1…</source>
        <extracomment>%1 is the version number of the newer release</extracomment>
        <translation>Tovani %1 wird heruntergeladen …</translation>
    </message>
    <message>
        <source>Tovani %1 is ready</source>
        <extracomment>%1 is the version number of the downloaded release</extracomment>
        <translation>Tovani %1 ist bereit</translation>
    </message>
    <message>
        <source>The update could not be completed</source>
        <translation>Die Aktualisierung konnte nicht abgeschlossen werden</translation>
    </message>
    <message>
        <source>Tovani %1 is the newest version.</source>
        <extracomment>%1 is the version number of the running program</extracomment>
        <translation>Tovani %1 ist die neueste Version.</translation>
    </message>
    <message>
        <source>You have %1.</source>
        <extracomment>%1 is the version number of the running program</extracomment>
        <translation>Sie verwenden %1.</translation>
    </message>
    <message>
        <source>The download was verified and saved as %1.</source>
        <extracomment>%1 is the path of the downloaded file</extracomment>
        <translation>Der Download wurde überprüft und als %1 gespeichert.</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>Puts the offered update off</extracomment>
        <translation>Später</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Download</source>
        <extracomment>Downloads the offered update</extracomment>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>Opens the downloaded update</extracomment>
        <translation>Öffnen</translation>
    </message>
</context>
</TS>
