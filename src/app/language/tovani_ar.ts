<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>AboutView</name>
    <message>
        <source>No analytics or tracking</source>
        <translation>لا تحليلات ولا تتبّع</translation>
    </message>
    <message>
        <source>No account, no registration</source>
        <translation>لا حساب ولا تسجيل</translation>
    </message>
    <message>
        <source>Never records keystrokes, screens or pointer history</source>
        <translation>لا يسجّل أبدًا ضغطات المفاتيح ولا الشاشة ولا سجل حركة المؤشر</translation>
    </message>
    <message>
        <source>Website</source>
        <translation>الموقع</translation>
    </message>
    <message>
        <source>Support</source>
        <extracomment>A link to the program&apos;s support page</extracomment>
        <translation>الدعم</translation>
    </message>
</context>
<context>
    <name>AppChooser</name>
    <message>
        <source>Search apps</source>
        <translation>ابحث في التطبيقات</translation>
    </message>
    <message>
        <source>Scroll position</source>
        <translation>موضع التمرير</translation>
    </message>
    <message>
        <source>No apps found.</source>
        <translation>لم يُعثر على أي تطبيق.</translation>
    </message>
    <message>
        <source>No app matches this search.</source>
        <translation>لا يطابق أي تطبيق هذا البحث.</translation>
    </message>
</context>
<context>
    <name>AppCommands</name>
    <message>
        <source>Check for Updates…</source>
        <translation>التحقق من وجود تحديثات…</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>الإعدادات…</translation>
    </message>
    <message>
        <source>Show Tovani</source>
        <translation>إظهار Tovani</translation>
    </message>
    <message>
        <source>Start / Stop</source>
        <translation>بدء / إيقاف</translation>
    </message>
    <message>
        <source>Pause / Resume</source>
        <translation>إيقاف مؤقت / استئناف</translation>
    </message>
    <message>
        <source>Quit Tovani</source>
        <translation>إنهاء Tovani</translation>
    </message>
</context>
<context>
    <name>AppIdentity</name>
    <message>
        <source>Version %1 (%2)</source>
        <extracomment>%1 is the version (&quot;2.1&quot;), %2 the build number (&quot;57&quot;).</extracomment>
        <translation>الإصدار %1 (%2)</translation>
    </message>
</context>
<context>
    <name>AppearanceMode</name>
    <message>
        <source>Light</source>
        <translation>فاتح</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>داكن</translation>
    </message>
    <message>
        <source>System</source>
        <translation>النظام</translation>
    </message>
</context>
<context>
    <name>ApplicationInterface</name>
    <message>
        <source>Unknown action &apos;%1&apos;</source>
        <translation>إجراء غير معروف &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Wrong parameter for action &apos;%1&apos;</source>
        <translation>معامل خاطئ للإجراء &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>AutomaticMode</name>
    <message>
        <source>Same as Tovani&apos;s Mode</source>
        <translation>مثل وضع Tovani</translation>
    </message>
</context>
<context>
    <name>AutomationSettingsView</name>
    <message>
        <source>Apps</source>
        <translation>التطبيقات</translation>
    </message>
    <message>
        <source>While one of these apps runs, Tovani keeps the computer awake, and when the last one quits the session ends. A session you start or stop yourself is left as you want it.</source>
        <translation>ما دام أحد هذه التطبيقات يعمل، يُبقي Tovani الحاسوب مستيقظًا، وعندما يُغلَق آخرها تنتهي الجلسة. أما الجلسة التي تبدؤها أو توقفها بنفسك فتبقى كما تريد.</translation>
    </message>
    <message>
        <source>No apps yet: add a video call app, a game or a download manager.</source>
        <translation>لا توجد تطبيقات بعد: أضف تطبيق مكالمات فيديو أو لعبة أو مدير تنزيلات.</translation>
    </message>
    <message>
        <source>%1 · not installed</source>
        <extracomment>%1 is the app&apos;s id, such as org.gnome.Totem</extracomment>
        <translation>%1 · غير مثبّت</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>A button that takes an app off the list; %1 is the app&apos;s name</extracomment>
        <translation>إزالة %1</translation>
    </message>
    <message>
        <source>Add App…</source>
        <translation>إضافة تطبيق…</translation>
    </message>
    <message>
        <source>Media &amp; Full Screen</source>
        <translation>الوسائط وملء الشاشة</translation>
    </message>
    <message>
        <source>These sessions keep the display on, unless automatic sessions have a mode of their own.</source>
        <translation>تُبقي هذه الجلسات الشاشة تعمل، ما لم يكن للجلسات التلقائية وضع خاص بها.</translation>
    </message>
    <message>
        <source>While media plays</source>
        <translation>أثناء تشغيل الوسائط</translation>
    </message>
    <message>
        <source>Counts</source>
        <extracomment>Which media count as playing: the choices are video players or any sound</extracomment>
        <translation>ما يُحتسب</translation>
    </message>
    <message>
        <source>Only video and full-screen players</source>
        <translation>مشغّلات الفيديو وملء الشاشة فقط</translation>
    </message>
    <message>
        <source>Any sound</source>
        <translation>أي صوت</translation>
    </message>
    <message>
        <source>After it stops, keep awake for</source>
        <translation>بعد توقفها، الإبقاء مستيقظًا لمدة</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>ثوانٍ</translation>
    </message>
    <message>
        <source>%1 s</source>
        <extracomment>%1 is a number of seconds</extracomment>
        <translation>%1 ث</translation>
    </message>
    <message>
        <source>While a window is full screen</source>
        <translation>أثناء عرض نافذة بملء الشاشة</translation>
    </message>
    <message>
        <source>Full-screen detection is not available on this desktop.</source>
        <translation>اكتشاف ملء الشاشة غير متاح على سطح المكتب هذا.</translation>
    </message>
    <message>
        <source>Automatic Sessions</source>
        <translation>الجلسات التلقائية</translation>
    </message>
    <message>
        <source>For the sessions that apps, commands, media and full-screen windows hold. Sessions of the schedule run as every session does.</source>
        <translation>للجلسات التي تُبقيها التطبيقات والأوامر والوسائط ونوافذ ملء الشاشة. أما جلسات الجدول فتعمل كأي جلسة أخرى.</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>الوضع</translation>
    </message>
    <message>
        <source>Length</source>
        <extracomment>How long an automatic session lasts</extracomment>
        <translation>المدة</translation>
    </message>
    <message>
        <source>From the Command Line</source>
        <translation>من سطر الأوامر</translation>
    </message>
    <message>
        <source>Keeps the computer awake while the command runs, in this terminal.</source>
        <translation>يُبقي الحاسوب مستيقظًا أثناء تشغيل الأمر في هذه الطرفية.</translation>
    </message>
    <message>
        <source>Keeps it awake while the process with that number runs.</source>
        <extracomment>Explains &quot;tovani --while PID&quot;: PID is the number of a process</extracomment>
        <translation>يُبقيه مستيقظًا ما دامت العملية ذات هذا الرقم تعمل.</translation>
    </message>
</context>
<context>
    <name>BackgroundPortalLoginItem</name>
    <message>
        <source>Launch Tovani at login</source>
        <translation>تشغيل Tovani عند تسجيل الدخول</translation>
    </message>
</context>
<context>
    <name>BatteryMonitor</name>
    <message>
        <source>No battery — always on power adapter</source>
        <translation>لا توجد بطارية — يعمل دائمًا على محوّل الطاقة</translation>
    </message>
    <message>
        <source>%1%</source>
        <extracomment>The battery&apos;s charge in percent.</extracomment>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Unknown level</source>
        <translation>مستوى غير معروف</translation>
    </message>
    <message>
        <source>On battery</source>
        <translation>على البطارية</translation>
    </message>
    <message>
        <source>On power adapter</source>
        <translation>على محوّل الطاقة</translation>
    </message>
</context>
<context>
    <name>Catalog</name>
    <message>
        <source>Until It Ends</source>
        <translation>حتى انتهائها</translation>
    </message>
    <message>
        <source>Custom (%1)</source>
        <extracomment>%1 is the custom length: &quot;Custom (1 hr 30 min)&quot;.</extracomment>
        <translation>مخصص (%1)</translation>
    </message>
</context>
<context>
    <name>ClientCommands</name>
    <message>
        <source>Tovani could not be started</source>
        <translation>تعذّر تشغيل Tovani</translation>
    </message>
    <message>
        <source>the session did not start: %1</source>
        <extracomment>%1 is the running Tovani&apos;s answer.</extracomment>
        <translation>لم تبدأ الجلسة: %1</translation>
    </message>
    <message>
        <source>the session did not stop: %1</source>
        <extracomment>%1 is the running Tovani&apos;s answer.</extracomment>
        <translation>لم تتوقف الجلسة: %1</translation>
    </message>
    <message>
        <source>process %1 is another user&apos;s</source>
        <extracomment>%1 is a process number.</extracomment>
        <translation>العملية %1 تخص مستخدمًا آخر</translation>
    </message>
    <message>
        <source>no process %1 is running</source>
        <translation>لا توجد عملية %1 قيد التشغيل</translation>
    </message>
    <message>
        <source>Tovani could not be started; nothing keeps the computer awake</source>
        <translation>تعذّر تشغيل Tovani؛ لا شيء يُبقي الحاسوب مستيقظًا</translation>
    </message>
    <message>
        <source>Tovani did not take the process: %1</source>
        <extracomment>%1 is the running Tovani&apos;s answer.</extracomment>
        <translation>لم يقبل Tovani العملية: %1</translation>
    </message>
    <message>
        <source>cannot run %1: %2</source>
        <extracomment>%1 is the command, %2 the system&apos;s reason.</extracomment>
        <translation>تعذّر تشغيل %1: %2</translation>
    </message>
    <message>
        <source>%1; nothing keeps the computer awake while the command runs</source>
        <extracomment>%1 is what went wrong: &quot;Tovani could not be started&quot;, or the running Tovani&apos;s answer.</extracomment>
        <translation>%1؛ لا شيء يُبقي الحاسوب مستيقظًا أثناء تشغيل الأمر</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Give --json or --waybar, not both.</source>
        <translation>حدّد --json أو --waybar، لا كليهما.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no duration of a second to a day, such as 90m, 1h30m, 2h or 45s.</source>
        <extracomment>%1 is what the user gave.</extracomment>
        <translation>&apos;%1&apos; ليست مدة بين ثانية ويوم، مثل 90m أو 1h30m أو 2h أو 45s.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no time within the next day, such as 17:30 or 2026-12-24T18:00.</source>
        <extracomment>%1 is what the user gave.</extracomment>
        <translation>&apos;%1&apos; ليس وقتًا ضمن الأربع والعشرين ساعة القادمة، مثل 17:30 أو 2026-12-24T18:00.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>وسيط غير متوقع &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Give one of --status, --watch, --start, --stop, --while and --run at a time.</source>
        <translation>حدّد خيارًا واحدًا فقط في كل مرة من: --status، --watch، --start، --stop، --while، --run.</translation>
    </message>
    <message>
        <source>Unknown mode &apos;%1&apos; for --%2; choose one of: %3.</source>
        <extracomment>%1 is what the user gave, %2 the option&apos;s name, %3 the modes to choose.</extracomment>
        <translation>وضع غير معروف &apos;%1&apos; للخيار --%2؛ اختر واحدًا من: %3.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no process number.</source>
        <translation>&apos;%1&apos; ليس رقم عملية.</translation>
    </message>
    <message>
        <source>Unknown value &apos;%1&apos; for --%2; choose one of: %3.</source>
        <extracomment>%1 is what the user gave, %2 the option&apos;s name, %3 the values to choose.</extracomment>
        <translation>قيمة غير معروفة &apos;%1&apos; للخيار --%2؛ اختر واحدة من: %3.</translation>
    </message>
    <message>
        <source>--%1 cannot be given with --%2.</source>
        <extracomment>%1 and %2 are option names.</extracomment>
        <translation>لا يمكن استخدام --%1 مع --%2.</translation>
    </message>
    <message>
        <source>--%1 goes with --%2.</source>
        <extracomment>%1 and %2 are option names: &quot;--wait goes with --while.&quot;</extracomment>
        <translation>لا يُستخدم --%1 إلا مع --%2.</translation>
    </message>
    <message>
        <source>--%1 goes with --%2 or --%3.</source>
        <extracomment>%1, %2 and %3 are option names: &quot;--json goes with --status or --watch.&quot;</extracomment>
        <translation>لا يُستخدم --%1 إلا مع --%2 أو --%3.</translation>
    </message>
    <message>
        <source>Give --for or --until, not both.</source>
        <translation>حدّد --for أو --until، لا كليهما.</translation>
    </message>
    <message>
        <source>--run needs a command after --, as in: tovani --run -- make -j8</source>
        <translation>يحتاج --run إلى أمر بعد --، كما في: tovani --run -- make -j8</translation>
    </message>
    <message>
        <source>Usage: tovani [OPTION]...</source>
        <translation>الاستخدام: tovani [OPTION]...</translation>
    </message>
    <message>
        <source>Tovani: %1.</source>
        <extracomment>%1 says what the program is: &quot;keep the computer awake on your terms, ...&quot;.</extracomment>
        <translation>Tovani: %1.</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>الخيارات:</translation>
    </message>
    <message>
        <source>Try &apos;tovani --help&apos; for more information.</source>
        <translation>جرّب &apos;tovani --help&apos; لمزيد من المعلومات.</translation>
    </message>
</context>
<context>
    <name>CommandOptions</name>
    <message>
        <source>%1 or %2</source>
        <extracomment>Ends a list of names: %1 is &quot;a, b&quot;, %2 the last name.</extracomment>
        <translation>%1 أو %2</translation>
    </message>
    <message>
        <source>Start a session, or stop the one that runs.</source>
        <translation>بدء جلسة، أو إيقاف الجلسة الجارية.</translation>
    </message>
    <message>
        <source>Pause the session, or resume a paused one.</source>
        <translation>إيقاف الجلسة مؤقتًا، أو استئناف جلسة متوقفة مؤقتًا.</translation>
    </message>
    <message>
        <source>Show the main window.</source>
        <translation>إظهار النافذة الرئيسية.</translation>
    </message>
    <message>
        <source>Open the settings window, on the tab TAB when it is given: %1.</source>
        <translation>فتح نافذة الإعدادات، على اللسان TAB إن حُدِّد: %1.</translation>
    </message>
    <message>
        <source>Quit Tovani. Nothing is started when it does not run.</source>
        <translation>إنهاء Tovani. لا يُشغَّل شيء إن لم يكن يعمل.</translation>
    </message>
    <message>
        <source>Print what Tovani does, in a line (with --json, as one JSON object). Exit status 0 while a session is active or paused, 3 without one, 1 when Tovani does not run.</source>
        <translation>طباعة ما يفعله Tovani في سطر واحد (ومع --json ككائن JSON واحد). حالة الخروج 0 ما دامت هناك جلسة نشطة أو متوقفة مؤقتًا، و3 دون جلسة، و1 إن لم يكن Tovani يعمل.</translation>
    </message>
    <message>
        <source>Print the status at once and again at every change, until interrupted.</source>
        <translation>طباعة الحالة فورًا ثم عند كل تغيير، حتى المقاطعة.</translation>
    </message>
    <message>
        <source>With --status or --watch: as JSON objects.</source>
        <translation>مع --status أو --watch: ككائنات JSON.</translation>
    </message>
    <message>
        <source>With --watch: as the JSON that Waybar&apos;s custom module reads, printed again every minute while a session counts down.</source>
        <translation>مع --watch: بصيغة JSON التي تقرؤها الوحدة المخصصة في Waybar، وتُطبع مجددًا كل دقيقة أثناء العد التنازلي للجلسة.</translation>
    </message>
    <message>
        <source>Start a session, in MODE when it is given (%1), for the length chosen in Tovani or as --for or --until say. A session that runs is replaced.</source>
        <translation>بدء جلسة، بالوضع MODE إن حُدِّد (%1)، للمدة المختارة في Tovani أو حسب ما يحدده --for أو --until. تُستبدَل الجلسة الجارية.</translation>
    </message>
    <message>
        <source>With --start: for DURATION, such as 90m, 1h30m, 2h or 45s, at most a day.</source>
        <translation>مع --start: لمدة DURATION، مثل 90m أو 1h30m أو 2h أو 45s، بحد أقصى يوم واحد.</translation>
    </message>
    <message>
        <source>With --start: until TIME, such as 17:30 (today, or tomorrow once it has passed) or an ISO 8601 date and time, within a day.</source>
        <translation>مع --start: حتى الوقت TIME، مثل 17:30 (اليوم، أو غدًا إن كان قد مضى) أو تاريخ ووقت بصيغة ISO 8601، ضمن يوم واحد.</translation>
    </message>
    <message>
        <source>Stop the session. Nothing is started when Tovani does not run.</source>
        <translation>إيقاف الجلسة. لا يُشغَّل شيء إن لم يكن Tovani يعمل.</translation>
    </message>
    <message>
        <source>Keep the computer awake while the process PID, one of yours, runs; return at once unless --wait is given.</source>
        <translation>إبقاء الحاسوب مستيقظًا ما دامت العملية PID، وهي إحدى عملياتك، تعمل؛ والعودة فورًا ما لم يُحدَّد --wait.</translation>
    </message>
    <message>
        <source>With --while: return once the process has ended.</source>
        <translation>مع --while: العودة بعد انتهاء العملية.</translation>
    </message>
    <message>
        <source>Run the command that follows -- in this terminal, keeping the computer awake while it runs, and exit with its status (128 + N when signal N ended it).</source>
        <translation>تشغيل الأمر الذي يلي -- في هذه الطرفية، مع إبقاء الحاسوب مستيقظًا أثناء تشغيله، والخروج بحالة خروجه (128 + N إن أنهته الإشارة N).</translation>
    </message>
    <message>
        <source>With --run or --while: the mode of the session they hold (%1).</source>
        <translation>مع --run أو --while: وضع الجلسة التي يُبقيانها (%1).</translation>
    </message>
    <message>
        <source>Show this help and exit.</source>
        <translation>إظهار هذه المساعدة والخروج.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>إظهار الإصدار والخروج.</translation>
    </message>
    <message>
        <source>keep the computer awake on your terms, from the system tray</source>
        <translation>أبقِ الحاسوب مستيقظًا بشروطك، من علبة النظام</translation>
    </message>
    <message>
        <source>Without an option, Tovani starts, or shows itself when it already runs. The options below hand a request to the Tovani that runs, over D-Bus, and Tovani is started first when none runs (but not to quit it, stop it or ask its status). --status, --watch, --start, --stop, --while and --run are answered here, one at a time.</source>
        <translation>دون أي خيار، يبدأ Tovani، أو يُظهر نفسه إن كان يعمل بالفعل. تنقل الخيارات أدناه طلبًا إلى Tovani العامل عبر D-Bus، ويُشغَّل Tovani أولًا إن لم يكن يعمل (لكن ليس لإنهائه أو إيقافه أو الاستعلام عن حالته). أما الخيارات --status، --watch، --start، --stop، --while، --run فيُجاب عنها هنا، واحدًا في كل مرة.</translation>
    </message>
</context>
<context>
    <name>DurationPresetPicker</name>
    <message>
        <source>Run for</source>
        <extracomment>Before the hours and minutes of a custom session length</extracomment>
        <translation>التشغيل لمدة</translation>
    </message>
    <message>
        <source>%1 h</source>
        <extracomment>%1 is a number of hours</extracomment>
        <translation>%1 س</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>الساعات</translation>
    </message>
    <message>
        <source>%1 min</source>
        <extracomment>%1 is a number of minutes</extracomment>
        <translation>%1 د</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>الدقائق</translation>
    </message>
</context>
<context>
    <name>FocusScrollView</name>
    <message>
        <source>Scroll position</source>
        <translation>موضع التمرير</translation>
    </message>
    <message>
        <source>Horizontal scroll position</source>
        <translation>موضع التمرير الأفقي</translation>
    </message>
</context>
<context>
    <name>GeneralSettingsView</name>
    <message>
        <source>Couldn&apos;t update login item: %1</source>
        <extracomment>%1 is the reason the desktop gave</extracomment>
        <translation>تعذّر تحديث عنصر تسجيل الدخول: %1</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>بدء التشغيل</translation>
    </message>
    <message>
        <source>Launch Tovani at login</source>
        <translation>تشغيل Tovani عند تسجيل الدخول</translation>
    </message>
    <message>
        <source>Approval needed: allow Tovani to run in the background in your desktop&apos;s settings.</source>
        <translation>يلزم الإذن: اسمح لـ Tovani بالعمل في الخلفية من إعدادات سطح المكتب.</translation>
    </message>
    <message>
        <source>Open Startup Applications</source>
        <extracomment>Opens the desktop&apos;s list of programs started at login</extracomment>
        <translation>فتح تطبيقات بدء التشغيل</translation>
    </message>
    <message>
        <source>Start a session when Tovani opens</source>
        <translation>بدء جلسة عند فتح Tovani</translation>
    </message>
    <message>
        <source>Remember settings between launches</source>
        <translation>تذكّر الإعدادات بين مرات التشغيل</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>المظهر</translation>
    </message>
    <message>
        <source>Hide Dock icon</source>
        <translation>إخفاء الأيقونة من شريط المهام</translation>
    </message>
    <message>
        <source>Show countdown in menu bar</source>
        <translation>إظهار العد التنازلي في اللوحة</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>الإشعارات</translation>
    </message>
    <message>
        <source>Notify when a session starts or ends</source>
        <translation>الإشعار عند بدء جلسة أو انتهائها</translation>
    </message>
    <message>
        <source>Notifications are turned off: no notification service answered on this desktop.</source>
        <translation>الإشعارات معطّلة: لم تستجب أي خدمة إشعارات على سطح المكتب هذا.</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>التحديثات</translation>
    </message>
    <message>
        <source>Check for updates automatically</source>
        <translation>التحقق من وجود تحديثات تلقائيًا</translation>
    </message>
    <message>
        <source>Version %1</source>
        <extracomment>%1 is the program&apos;s version number</extracomment>
        <translation>الإصدار %1</translation>
    </message>
    <message>
        <source>Check Now</source>
        <extracomment>Checks for updates now</extracomment>
        <translation>تحقّق الآن</translation>
    </message>
    <message>
        <source>Reset All Settings…</source>
        <translation>إعادة تعيين كل الإعدادات…</translation>
    </message>
    <message>
        <source>Reset all settings to their defaults?</source>
        <translation>أتريد إعادة تعيين كل الإعدادات إلى قيمها الافتراضية؟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Confirms the reset of all settings</extracomment>
        <translation>إعادة تعيين</translation>
    </message>
</context>
<context>
    <name>IntervalField</name>
    <message>
        <source>Interval</source>
        <translation>الفاصل الزمني</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>What a screen reader calls the field: %1 is what it sets, %2 its unit (minutes or seconds)</extracomment>
        <translation>%1، %2</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>دقائق</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>ثوانٍ</translation>
    </message>
    <message>
        <source>min</source>
        <extracomment>The unit segment for minutes</extracomment>
        <translation>دقيقة</translation>
    </message>
    <message>
        <source>sec</source>
        <extracomment>The unit segment for seconds</extracomment>
        <translation>ثانية</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>الوحدة</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>Session</source>
        <extracomment>The tile with the time the session has run so far</extracomment>
        <translation>الجلسة</translation>
    </message>
    <message>
        <source>Remaining</source>
        <extracomment>The tile with the time left until the session ends</extracomment>
        <translation>المتبقي</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>الوضع</translation>
    </message>
    <message>
        <source>Session Length</source>
        <translation>مدة الجلسة</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>الإعدادات</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>إيقاف مؤقت</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>استئناف</translation>
    </message>
</context>
<context>
    <name>MenuBarLabel</name>
    <message>
        <source>Tovani, %1</source>
        <extracomment>Read by screen readers for the tray icon; %1 is the state: &quot;Active&quot;, &quot;Paused&quot;.</extracomment>
        <translation>Tovani، %1</translation>
    </message>
</context>
<context>
    <name>MenuBarView</name>
    <message>
        <source>Start</source>
        <extracomment>The button that starts a session</extracomment>
        <translation>بدء</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>The button that stops the running session</extracomment>
        <translation>إيقاف</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>إيقاف مؤقت</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>استئناف</translation>
    </message>
    <message>
        <source>Session</source>
        <extracomment>The time the session has run so far</extracomment>
        <translation>الجلسة</translation>
    </message>
    <message>
        <source>Remaining</source>
        <extracomment>The time left until the session ends</extracomment>
        <translation>المتبقي</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>الوضع</translation>
    </message>
    <message>
        <source>Interval</source>
        <extracomment>How often the pointer moves</extracomment>
        <translation>الفاصل</translation>
    </message>
    <message>
        <source>Duration</source>
        <extracomment>How long a session lasts</extracomment>
        <translation>المدة</translation>
    </message>
    <message>
        <source>Open Tovani</source>
        <translation>فتح Tovani</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>الإعدادات…</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>التحقق من وجود تحديثات…</translation>
    </message>
    <message>
        <source>Quit Tovani</source>
        <translation>إنهاء Tovani</translation>
    </message>
</context>
<context>
    <name>MenuBarWindow</name>
    <message>
        <source>Tovani Status</source>
        <extracomment>The title of the tray icon&apos;s status window</extracomment>
        <translation>حالة Tovani</translation>
    </message>
</context>
<context>
    <name>MenuPicker</name>
    <message>
        <source>%1, %2</source>
        <extracomment>What a screen reader calls a pop-up menu: %1 is what it chooses, %2 the chosen entry</extracomment>
        <translation>%1، %2</translation>
    </message>
</context>
<context>
    <name>ModeOptions</name>
    <message>
        <source>Movement</source>
        <extracomment>The options of the pointer nudger: how often and how far it moves the pointer</extracomment>
        <translation>الحركة</translation>
    </message>
    <message>
        <source>Move every</source>
        <translation>التحريك كل</translation>
    </message>
    <message>
        <source>Distance</source>
        <extracomment>How far the pointer moves each time</extracomment>
        <translation>المسافة</translation>
    </message>
    <message>
        <source>%1 px</source>
        <extracomment>%1 is a distance in pixels</extracomment>
        <translation>%1 بكسل</translation>
    </message>
    <message>
        <source>Only move when I&apos;m idle</source>
        <translation>التحريك فقط عندما أكون خاملًا</translation>
    </message>
    <message>
        <source>Smart Mode</source>
        <translation>الوضع الذكي</translation>
    </message>
    <message>
        <source>Engage after idle</source>
        <translation>التفعيل بعد خمول لمدة</translation>
    </message>
    <message>
        <source>Keeps the display and computer awake once you&apos;ve been inactive this long, and steps back as soon as you return. Choose a time shorter than your display-sleep setting.</source>
        <translation>يُبقي الشاشة والحاسوب مستيقظين بعد خمولك هذه المدة، ويتنحّى فور عودتك. اختر مدة أقصر من مدة إطفاء الشاشة في إعداداتك.</translation>
    </message>
</context>
<context>
    <name>OperatingMode</name>
    <message>
        <source>Mouse Jiggler</source>
        <translation>محرك المؤشر</translation>
    </message>
    <message>
        <source>Moves the pointer a few pixels when you&apos;re idle.</source>
        <translation>يحرّك المؤشر بضع بكسلات عندما تكون خاملًا.</translation>
    </message>
    <message>
        <source>Keep Awake</source>
        <translation>إبقاء النظام مستيقظًا</translation>
    </message>
    <message>
        <source>Prevents system sleep. The display may still turn off.</source>
        <translation>يمنع سكون النظام. قد تنطفئ الشاشة مع ذلك.</translation>
    </message>
    <message>
        <source>Display Awake</source>
        <translation>إبقاء الشاشة مستيقظة</translation>
    </message>
    <message>
        <source>Keeps both the display and the computer awake.</source>
        <translation>يُبقي الشاشة والحاسوب مستيقظين معًا.</translation>
    </message>
    <message>
        <source>Smart Mode</source>
        <translation>الوضع الذكي</translation>
    </message>
    <message>
        <source>Engages only after a period of inactivity.</source>
        <translation>يعمل فقط بعد فترة من الخمول.</translation>
    </message>
</context>
<context>
    <name>PermissionBanner</name>
    <message>
        <source>Pointer access needed</source>
        <translation>يلزم الوصول إلى المؤشر</translation>
    </message>
    <message>
        <source>To move the pointer, allow Tovani to control it when your desktop asks. Until then it keeps your computer awake without moving the pointer.</source>
        <translation>لتحريك المؤشر، اسمح لـ Tovani بالتحكم فيه عندما يطلب سطح المكتب ذلك. وحتى ذلك الحين يُبقي حاسوبك مستيقظًا دون تحريك المؤشر.</translation>
    </message>
    <message>
        <source>Grant Access…</source>
        <translation>منح الإذن…</translation>
    </message>
    <message>
        <source>Already On? Relaunch</source>
        <extracomment>A button: the access was already allowed, so Tovani restarts to use it</extracomment>
        <translation>مسموح مسبقًا؟ أعد التشغيل</translation>
    </message>
    <message>
        <source>If you already allowed it on your desktop, relaunching applies it.</source>
        <translation>إن كنت قد سمحت به في سطح المكتب، فإعادة التشغيل تطبّقه.</translation>
    </message>
    <message>
        <source>How?</source>
        <extracomment>A link to the steps for allowing pointer access</extracomment>
        <translation>كيف؟</translation>
    </message>
</context>
<context>
    <name>PermissionsService</name>
    <message>
        <source>Allow Tovani to move the pointer</source>
        <translation>السماح لـ Tovani بتحريك المؤشر</translation>
    </message>
    <message>
        <source>Mouse Jiggler mode nudges the pointer by a few pixels. The desktop only allows that for apps you approve when it asks to allow remote control of the pointer.

Tovani never reads keystrokes, the screen, or pointer history. Until access is granted, it keeps your computer awake through the system&apos;s power management instead.</source>
        <translation>يحرّك وضع محرك المؤشر المؤشرَ بضع بكسلات. ولا يسمح سطح المكتب بذلك إلا للتطبيقات التي توافق عليها عندما يطلب السماح بالتحكم عن بُعد في المؤشر.

لا يقرأ Tovani أبدًا ضغطات المفاتيح ولا الشاشة ولا سجل حركة المؤشر. وإلى أن يُمنح الإذن، يُبقي حاسوبك مستيقظًا عبر إدارة الطاقة في النظام بدلًا من ذلك.</translation>
    </message>
    <message>
        <source>Grant Access…</source>
        <translation>منح الإذن…</translation>
    </message>
    <message>
        <source>Start Without Moving</source>
        <translation>البدء دون تحريك</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
</context>
<context>
    <name>PermissionsSettingsView</name>
    <message>
        <source>Status</source>
        <extracomment>Whether Tovani may move the pointer</extracomment>
        <translation>الحالة</translation>
    </message>
    <message>
        <source>Pointer access</source>
        <translation>الوصول إلى المؤشر</translation>
    </message>
    <message>
        <source>Granted — Mouse Jiggler can move the pointer.</source>
        <extracomment>Mouse Jiggler is the name of the mode that moves the pointer</extracomment>
        <translation>ممنوح — يمكن لمحرك المؤشر تحريك المؤشر.</translation>
    </message>
    <message>
        <source>Not granted — needed only for Mouse Jiggler mode.</source>
        <extracomment>Mouse Jiggler is the name of the mode that moves the pointer</extracomment>
        <translation>غير ممنوح — مطلوب لوضع محرك المؤشر فقط.</translation>
    </message>
    <message>
        <source>Grant Access…</source>
        <translation>منح الإذن…</translation>
    </message>
    <message>
        <source>How to grant access</source>
        <translation>كيفية منح الإذن</translation>
    </message>
    <message>
        <source>Click &lt;b&gt;Grant Access…&lt;/b&gt;. Your desktop asks whether Tovani may control the pointer.</source>
        <extracomment>Grant Access… is the title of the button above, written as that button is</extracomment>
        <translation>انقر &lt;b&gt;منح الإذن…&lt;/b&gt;. سيسألك سطح المكتب إن كان يحق لـ Tovani التحكم في المؤشر.</translation>
    </message>
    <message>
        <source>Allow it in that dialog. Tovani asks for the pointer only, not for the keyboard or the screen.</source>
        <translation>اسمح بذلك في مربع الحوار هذا. يطلب Tovani الوصول إلى المؤشر فقط، لا إلى لوحة المفاتيح ولا الشاشة.</translation>
    </message>
    <message>
        <source>Come back here. The status above updates automatically.</source>
        <translation>عُد إلى هنا. تتحدّث الحالة أعلاه تلقائيًا.</translation>
    </message>
    <message>
        <source>Allowed it but the status still says Not granted? Click &lt;b&gt;Relaunch&lt;/b&gt;. If that doesn&apos;t help, open the help on pointer access below and follow its steps.</source>
        <extracomment>&quot;Not granted&quot; as the status above says it; Relaunch as in the button below</extracomment>
        <translation>سمحت به لكن الحالة ما زالت «غير ممنوح»؟ انقر &lt;b&gt;إعادة تشغيل&lt;/b&gt;. وإن لم يُفِد ذلك، فافتح المساعدة حول الوصول إلى المؤشر أدناه واتبع خطواتها.</translation>
    </message>
    <message>
        <source>Relaunch Tovani</source>
        <translation>إعادة تشغيل Tovani</translation>
    </message>
    <message>
        <source>Open Help on Pointer Access</source>
        <translation>فتح المساعدة حول الوصول إلى المؤشر</translation>
    </message>
    <message>
        <source>Why this permission?</source>
        <translation>لماذا هذا الإذن؟</translation>
    </message>
    <message>
        <source>Desktops on Wayland only let approved apps generate pointer movement. Tovani uses it solely to post a 1–10 pixel move and move the pointer straight back. It never reads keystrokes, captures the screen, or records pointer history.

Keep Awake, Display Awake and Smart Mode use the desktop&apos;s power management and need no permissions at all.</source>
        <extracomment>Keep Awake, Display Awake and Smart Mode are the names of the other modes</extracomment>
        <translation>لا تسمح أسطح المكتب على Wayland بتوليد حركة المؤشر إلا للتطبيقات المعتمدة. ولا يستخدم Tovani ذلك إلا لتحريك المؤشر من ١ إلى ١٠ بكسلات ثم إعادته فورًا إلى مكانه. ولا يقرأ أبدًا ضغطات المفاتيح، ولا يلتقط الشاشة، ولا يسجّل حركة المؤشر.

أما أوضاع «إبقاء النظام مستيقظًا» و«إبقاء الشاشة مستيقظة» و«الوضع الذكي» فتستخدم إدارة الطاقة في سطح المكتب ولا تحتاج إلى أي أذونات على الإطلاق.</translation>
    </message>
</context>
<context>
    <name>PortalHotKeyPlatform</name>
    <message>
        <source>Start or stop a session</source>
        <translation>بدء جلسة أو إيقافها</translation>
    </message>
</context>
<context>
    <name>PowerButton</name>
    <message>
        <source>Start Tovani</source>
        <translation>بدء Tovani</translation>
    </message>
    <message>
        <source>Stop Tovani</source>
        <translation>إيقاف Tovani</translation>
    </message>
</context>
<context>
    <name>PowerSettingsView</name>
    <message>
        <source>Battery</source>
        <translation>البطارية</translation>
    </message>
    <message>
        <source>This computer has no battery, so these options never take effect.</source>
        <translation>لا توجد بطارية في هذا الحاسوب، لذا لا تسري هذه الخيارات أبدًا.</translation>
    </message>
    <message>
        <source>Power source</source>
        <translation>مصدر الطاقة</translation>
    </message>
    <message>
        <source>Pause while running on battery</source>
        <translation>الإيقاف المؤقت عند العمل على البطارية</translation>
    </message>
    <message>
        <source>Stop when battery is low</source>
        <translation>الإيقاف عند انخفاض البطارية</translation>
    </message>
    <message>
        <source>Stop at or below</source>
        <extracomment>The battery charge at which a session stops</extracomment>
        <translation>الإيقاف عند مستوى لا يتجاوز</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>بالمئة</translation>
    </message>
    <message>
        <source>%1%</source>
        <extracomment>%1 is a battery charge in percent</extracomment>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Mouse Jiggler</source>
        <extracomment>The name of the mode that moves the pointer</extracomment>
        <translation>محرك المؤشر</translation>
    </message>
    <message>
        <source>Only move the pointer when I&apos;m idle</source>
        <translation>تحريك المؤشر فقط عندما أكون خاملًا</translation>
    </message>
    <message>
        <source>Sleep &amp; Lock</source>
        <translation>السكون والقفل</translation>
    </message>
    <message>
        <source>Tovani only blocks &lt;i&gt;idle&lt;/i&gt; sleep. Choosing Sleep, closing the lid, or locking the screen always works — sessions pause while the screen is locked or the computer is asleep, and resume afterwards.</source>
        <translation>لا يمنع Tovani إلا السكون عند &lt;i&gt;الخمول&lt;/i&gt;. أما اختيار «السكون» أو إغلاق الغطاء أو قفل الشاشة فيعمل دائمًا — إذ تتوقف الجلسات مؤقتًا ما دامت الشاشة مقفلة أو الحاسوب في وضع السكون، ثم تُستأنف بعد ذلك.</translation>
    </message>
</context>
<context>
    <name>PulseAudioStreams</name>
    <message>
        <source>an app</source>
        <extracomment>Ends &quot;while an app plays media&quot; when the stream names no program.</extracomment>
        <translation>تطبيق</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>&quot;RTL&quot; in a language written from right to left, else &quot;LTR&quot;</extracomment>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>RunningTovani</name>
    <message>
        <source>the running Tovani did not take the request to show itself: %1</source>
        <extracomment>%1 is the running Tovani&apos;s answer.</extracomment>
        <translation>لم يقبل Tovani العامل طلب إظهار نفسه: %1</translation>
    </message>
    <message>
        <source>the running Tovani did not take the action &apos;%1&apos;: %2</source>
        <extracomment>%1 is the action&apos;s name (&quot;toggle&quot;), %2 the running Tovani&apos;s answer.</extracomment>
        <translation>لم يقبل Tovani العامل الإجراء &apos;%1&apos;: %2</translation>
    </message>
</context>
<context>
    <name>ScheduleRuleRow</name>
    <message>
        <source>Enabled</source>
        <extracomment>The switch that turns one schedule window on or off</extracomment>
        <translation>مفعّل</translation>
    </message>
    <message>
        <source>From</source>
        <extracomment>The time a schedule window starts</extracomment>
        <translation>من</translation>
    </message>
    <message>
        <source>to</source>
        <extracomment>Between the start and the end time of a schedule window: 9:00 to 17:00</extracomment>
        <translation>إلى</translation>
    </message>
    <message>
        <source>To</source>
        <extracomment>The time a schedule window ends</extracomment>
        <translation>إلى</translation>
    </message>
    <message>
        <source>Delete window</source>
        <extracomment>A window is a span of time in the weekly schedule</extracomment>
        <translation>حذف الفترة</translation>
    </message>
</context>
<context>
    <name>ScheduleSettingsView</name>
    <message>
        <source>Tovani starts when a window begins and stops at its end, unless you started the session yourself. Overnight windows (e.g. 22:00 – 06:00) are supported.</source>
        <extracomment>A window is a span of time in the weekly schedule</extracomment>
        <translation>يبدأ Tovani عند بداية الفترة ويتوقف عند نهايتها، ما لم تكن قد بدأت الجلسة بنفسك. الفترات الليلية (مثل ٢٢:٠٠ – ٠٦:٠٠) مدعومة.</translation>
    </message>
    <message>
        <source>Activate automatically on a schedule</source>
        <translation>التفعيل تلقائيًا حسب جدول</translation>
    </message>
    <message>
        <source>Windows</source>
        <extracomment>The spans of time in the weekly schedule, not windows on the screen</extracomment>
        <translation>الفترات</translation>
    </message>
    <message>
        <source>No windows yet.</source>
        <extracomment>A window is a span of time in the weekly schedule</extracomment>
        <translation>لا توجد فترات بعد.</translation>
    </message>
    <message>
        <source>Add Window</source>
        <extracomment>Adds a span of time to the weekly schedule</extracomment>
        <translation>إضافة فترة</translation>
    </message>
</context>
<context>
    <name>SessionController</name>
    <message>
        <source>Your computer can sleep normally again.</source>
        <translation>يمكن لحاسوبك الدخول في السكون كالمعتاد من جديد.</translation>
    </message>
    <message>
        <source>Tovani didn&apos;t start</source>
        <translation>لم يبدأ Tovani</translation>
    </message>
    <message>
        <source>Battery is at %1%, below your %2% limit.</source>
        <extracomment>%1 is the battery&apos;s charge, %2 the lowest charge the user allows sessions at.</extracomment>
        <translation>البطارية عند %1%، أي دون الحد الذي عيّنته (%2%).</translation>
    </message>
    <message>
        <source>%1 %2.</source>
        <extracomment>%1 is the mode (&quot;Keep Awake&quot;), %2 what holds the session (&quot;while Firefox runs&quot;).</extracomment>
        <translation>%1 %2.</translation>
    </message>
    <message>
        <source>%1 %2, for %3 at most.</source>
        <extracomment>%1 is the mode (&quot;Keep Awake&quot;), %2 what holds the session (&quot;while Firefox runs&quot;), %3 the session&apos;s length (&quot;1 hr 30 min&quot;).</extracomment>
        <translation>%1 %2، لمدة %3 على الأكثر.</translation>
    </message>
    <message>
        <source>%1 until you stop it.</source>
        <extracomment>%1 is the mode (&quot;Keep Awake&quot;).</extracomment>
        <translation>%1 حتى تُوقفه.</translation>
    </message>
    <message>
        <source>%1 for %2.</source>
        <extracomment>%1 is the mode (&quot;Keep Awake&quot;), %2 the session&apos;s length (&quot;1 hr 30 min&quot;).</extracomment>
        <translation>%1 لمدة %2.</translation>
    </message>
    <message>
        <source>Tovani is on</source>
        <translation>Tovani يعمل</translation>
    </message>
    <message>
        <source>Session complete</source>
        <translation>اكتملت الجلسة</translation>
    </message>
    <message>
        <source>Tovani stopped</source>
        <translation>توقف Tovani</translation>
    </message>
    <message>
        <source>Battery at %1% is below your limit.</source>
        <extracomment>%1 is the battery&apos;s charge.</extracomment>
        <translation>البطارية عند %1%، وهي دون الحد الذي عيّنته.</translation>
    </message>
    <message>
        <source>Battery is below your limit.</source>
        <translation>البطارية دون الحد الذي عيّنته.</translation>
    </message>
    <message>
        <source>Scheduled session ended</source>
        <translation>انتهت الجلسة المجدولة</translation>
    </message>
    <message>
        <source>Session ended</source>
        <translation>انتهت الجلسة</translation>
    </message>
    <message>
        <source>Tovani is keeping this computer awake</source>
        <translation>يُبقي Tovani هذا الحاسوب مستيقظًا</translation>
    </message>
    <message>
        <source>Next move</source>
        <translation>الحركة التالية</translation>
    </message>
    <message>
        <source>Engages in</source>
        <translation>يبدأ بعد</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>الحالة</translation>
    </message>
    <message>
        <source>Engaged</source>
        <translation>يعمل</translation>
    </message>
    <message>
        <source>Assertion</source>
        <translation>منع السكون</translation>
    </message>
    <message>
        <source>Held</source>
        <translation>مفعّل</translation>
    </message>
</context>
<context>
    <name>SessionHolders</name>
    <message>
        <source>while your schedule&apos;s window is open</source>
        <translation>أثناء فترة من جدولك</translation>
    </message>
    <message>
        <source>while %1 plays media</source>
        <extracomment>%1 is a media player: &quot;while mpv plays media&quot;.</extracomment>
        <translation>أثناء تشغيل %1 للوسائط</translation>
    </message>
    <message>
        <source>while a window is full screen</source>
        <translation>أثناء عرض نافذة بملء الشاشة</translation>
    </message>
    <message>
        <source>while %1 runs</source>
        <extracomment>%1 is an app or a quoted command: &quot;while Firefox runs&quot;, &quot;while “make -j8” runs&quot;.</extracomment>
        <translation>أثناء تشغيل %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <extracomment>%1 is the phrase of the first holder (&quot;while Firefox runs&quot;), %n how many others hold the session.</extracomment>
        <translation>
            <numerusform>%1 و%n أخرى</numerusform>
            <numerusform>%1 وواحد آخر</numerusform>
            <numerusform>%1 واثنان آخران</numerusform>
            <numerusform>%1 و%n أخرى</numerusform>
            <numerusform>%1 و%n أخرى</numerusform>
            <numerusform>%1 و%n أخرى</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SessionInterface</name>
    <message>
        <source>Unknown mode &apos;%1&apos;</source>
        <translation>وضع غير معروف &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;</source>
        <translation>خيار غير معروف &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Give a duration or an end, not both</source>
        <translation>حدّد مدة أو نهاية، لا كليهما</translation>
    </message>
    <message>
        <source>The duration must be 1 to 86400 seconds</source>
        <translation>يجب أن تكون المدة بين 1 و86400 ثانية</translation>
    </message>
    <message>
        <source>The end must be within the next 24 hours</source>
        <translation>يجب أن تكون النهاية خلال الـ24 ساعة القادمة</translation>
    </message>
    <message>
        <source>The reason is longer than %1 characters</source>
        <translation>السبب أطول من %1 حرفًا</translation>
    </message>
    <message>
        <source>No process handle</source>
        <translation>لا يوجد مقبض عملية</translation>
    </message>
    <message>
        <source>The process has ended</source>
        <translation>انتهت العملية</translation>
    </message>
    <message>
        <source>The process is another user&apos;s</source>
        <translation>العملية تخص مستخدمًا آخر</translation>
    </message>
    <message>
        <source>Not a process handle (a pidfd)</source>
        <translation>ليس مقبض عملية (pidfd)</translation>
    </message>
    <message>
        <source>The process handle cannot be kept</source>
        <translation>لا يمكن الاحتفاظ بمقبض العملية</translation>
    </message>
    <message>
        <source>a process</source>
        <extracomment>Ends &quot;Kept awake while a process runs&quot; when the process has no name.</extracomment>
        <translation>عملية</translation>
    </message>
    <message>
        <source>“%1”</source>
        <extracomment>Quotes a command line: &quot;while “make -j8” runs&quot;.</extracomment>
        <translation>«%1»</translation>
    </message>
</context>
<context>
    <name>SessionPreset</name>
    <message>
        <source>15 min</source>
        <translation>١٥ دقيقة</translation>
    </message>
    <message>
        <source>15m</source>
        <translation>١٥ د</translation>
    </message>
    <message>
        <source>30 min</source>
        <translation>٣٠ دقيقة</translation>
    </message>
    <message>
        <source>30m</source>
        <translation>٣٠ د</translation>
    </message>
    <message>
        <source>1 hour</source>
        <translation>ساعة واحدة</translation>
    </message>
    <message>
        <source>1h</source>
        <translation>١ س</translation>
    </message>
    <message>
        <source>2 hours</source>
        <translation>ساعتان</translation>
    </message>
    <message>
        <source>2h</source>
        <translation>٢ س</translation>
    </message>
    <message>
        <source>4 hours</source>
        <translation>٤ ساعات</translation>
    </message>
    <message>
        <source>4h</source>
        <translation>٤ س</translation>
    </message>
    <message>
        <source>8 hours</source>
        <translation>٨ ساعات</translation>
    </message>
    <message>
        <source>8h</source>
        <translation>٨ س</translation>
    </message>
    <message>
        <source>Indefinitely</source>
        <translation>بلا حد</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>مخصص</translation>
    </message>
</context>
<context>
    <name>SessionStatus</name>
    <message>
        <source>Active</source>
        <translation>نشط</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>متوقف مؤقتًا</translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation>غير نشط</translation>
    </message>
    <message>
        <source>Paused on battery</source>
        <translation>متوقف مؤقتًا على البطارية</translation>
    </message>
    <message>
        <source>Paused while locked</source>
        <translation>متوقف مؤقتًا أثناء القفل</translation>
    </message>
    <message>
        <source>Paused for sleep</source>
        <translation>متوقف مؤقتًا للسكون</translation>
    </message>
    <message>
        <source>Kept awake %1</source>
        <extracomment>%1 says what holds the session: &quot;while Firefox runs&quot;, &quot;while your schedule&apos;s window is open&quot;, &quot;while mpv plays media and 2 more&quot;.</extracomment>
        <translation>يبقى مستيقظًا %1</translation>
    </message>
</context>
<context>
    <name>SettingsTab</name>
    <message>
        <source>General</source>
        <translation>عام</translation>
    </message>
    <message>
        <source>Power</source>
        <translation>الطاقة</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>الاختصار</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>الجدول</translation>
    </message>
    <message>
        <source>Automation</source>
        <translation>الأتمتة</translation>
    </message>
    <message>
        <source>Permissions</source>
        <translation>الأذونات</translation>
    </message>
    <message>
        <source>About</source>
        <translation>حول</translation>
    </message>
</context>
<context>
    <name>SettingsWindow</name>
    <message>
        <source>Tovani Settings</source>
        <translation>إعدادات Tovani</translation>
    </message>
</context>
<context>
    <name>ShortcutRecorder</name>
    <message>
        <source>Type shortcut…</source>
        <extracomment>The shortcut button while it waits for the keys</extracomment>
        <translation>اضغط الاختصار…</translation>
    </message>
    <message>
        <source>Record Shortcut</source>
        <translation>تسجيل اختصار</translation>
    </message>
    <message>
        <source>Type shortcut</source>
        <translation>اضغط الاختصار</translation>
    </message>
    <message>
        <source>Shortcut %1</source>
        <extracomment>What a screen reader calls the shortcut button; %1 is the shortcut, or Record Shortcut</extracomment>
        <translation>الاختصار %1</translation>
    </message>
    <message>
        <source>Remove shortcut</source>
        <translation>إزالة الاختصار</translation>
    </message>
</context>
<context>
    <name>ShortcutSettingsView</name>
    <message>
        <source>Global Shortcut</source>
        <translation>اختصار لوحة المفاتيح العام</translation>
    </message>
    <message>
        <source>Works from any app. Use at least one of Ctrl, Alt or Super, or a function key. Press Esc to cancel recording.</source>
        <translation>يعمل من أي تطبيق. استخدم واحدًا على الأقل من Ctrl أو Alt أو Super، أو مفتاح وظيفة. اضغط Esc لإلغاء التسجيل.</translation>
    </message>
    <message>
        <source>Start / Stop</source>
        <extracomment>The command the shortcut gives: start a session, or stop the running one</extracomment>
        <translation>بدء / إيقاف</translation>
    </message>
    <message>
        <source>Restore Default (%1)</source>
        <extracomment>%1 is the default shortcut, such as Ctrl+Shift+S</extracomment>
        <translation>استعادة الافتراضي (%1)</translation>
    </message>
</context>
<context>
    <name>StatTile</name>
    <message>
        <source>%1, %2</source>
        <extracomment>What a screen reader says for a live figure: %1 is its title, %2 its value</extracomment>
        <translation>%1، %2</translation>
    </message>
</context>
<context>
    <name>StatusBadge</name>
    <message>
        <source>Active</source>
        <extracomment>The state of the session, shown in a coloured badge: a session runs</extracomment>
        <translation>نشط</translation>
    </message>
    <message>
        <source>Paused</source>
        <extracomment>The state of the session: it runs but holds back for now</extracomment>
        <translation>متوقف مؤقتًا</translation>
    </message>
    <message>
        <source>Inactive</source>
        <extracomment>The state of the session: none runs</extracomment>
        <translation>غير نشط</translation>
    </message>
    <message>
        <source>Status: %1</source>
        <extracomment>What a screen reader says for the badge; %1 is Active, Paused or Inactive</extracomment>
        <translation>الحالة: %1</translation>
    </message>
</context>
<context>
    <name>StatusText</name>
    <message>
        <source>Tovani is not running</source>
        <translation>Tovani لا يعمل</translation>
    </message>
    <message>
        <source>%1: %2, %3 left</source>
        <extracomment>%1 is the state (&quot;Active&quot;), %2 the mode, %3 the time left as a clock (&quot;1:12:30&quot;).</extracomment>
        <translation>%1: %2، يتبقى %3</translation>
    </message>
    <message>
        <source>%1: %2, until stopped</source>
        <extracomment>%1 is the state (&quot;Active&quot;), %2 the mode.</extracomment>
        <translation>%1: %2، حتى الإيقاف</translation>
    </message>
    <message>
        <source>%1: %2 %3, %4 left</source>
        <extracomment>%1 is the state (&quot;Active&quot;), %2 the mode, %3 what holds the session (&quot;while Firefox runs&quot;), %4 the time left as a clock (&quot;1:12:30&quot;).</extracomment>
        <translation>%1: %2 %3، يتبقى %4</translation>
    </message>
    <message>
        <source>%1: %2 %3</source>
        <extracomment>%1 is the state (&quot;Active&quot;), %2 the mode, %3 what holds the session (&quot;while Firefox runs&quot;).</extracomment>
        <translation>%1: %2 %3</translation>
    </message>
    <message>
        <source>off</source>
        <extracomment>Shown in the status bar without a session.</extracomment>
        <translation>متوقف</translation>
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
        <translation>%1، %2</translation>
    </message>
</context>
<context>
    <name>TimeFormat</name>
    <message>
        <source>%1 sec</source>
        <extracomment>Abbreviated: %1 is a number of seconds.</extracomment>
        <translation>%1 ث</translation>
    </message>
    <message>
        <source>%1 hr</source>
        <extracomment>Abbreviated: %1 is a number of hours.</extracomment>
        <translation>%1 س</translation>
    </message>
    <message>
        <source>%1 min</source>
        <extracomment>Abbreviated: %1 is a number of minutes.</extracomment>
        <translation>%1 د</translation>
    </message>
</context>
<context>
    <name>TrayMenuWindow</name>
    <message>
        <source>Tovani Menu</source>
        <extracomment>The title of the tray icon&apos;s menu window</extracomment>
        <translation>قائمة Tovani</translation>
    </message>
</context>
<context>
    <name>UpdateProblemText</name>
    <message>
        <source>The update information couldn&apos;t be verified, so Tovani ignored it.</source>
        <translation>تعذّر التحقق من معلومات التحديث، لذا تجاهلها Tovani.</translation>
    </message>
    <message>
        <source>The update information is not valid.</source>
        <translation>معلومات التحديث غير صالحة.</translation>
    </message>
    <message>
        <source>The download didn&apos;t match the published update, so Tovani deleted it.</source>
        <translation>لم يطابق الملف المنزَّل التحديث المنشور، لذا حذفه Tovani.</translation>
    </message>
    <message>
        <source>Tovani couldn&apos;t reach the update server. Check your connection and try again.</source>
        <translation>تعذّر على Tovani الوصول إلى خادم التحديثات. تحقّق من اتصالك وحاول مجددًا.</translation>
    </message>
    <message>
        <source>The update server didn&apos;t answer in time. Try again later.</source>
        <translation>لم يستجب خادم التحديثات في الوقت المحدد. حاول لاحقًا.</translation>
    </message>
    <message>
        <source>This copy of Tovani has no valid key to verify updates with.</source>
        <translation>لا تملك هذه النسخة من Tovani مفتاحًا صالحًا للتحقق من التحديثات.</translation>
    </message>
    <message>
        <source>Tovani couldn&apos;t save the download in your download folder.</source>
        <translation>تعذّر على Tovani حفظ الملف المنزَّل في مجلد التنزيلات.</translation>
    </message>
</context>
<context>
    <name>UpdateWindow</name>
    <message>
        <source>Software Update</source>
        <translation>تحديث البرنامج</translation>
    </message>
    <message>
        <source>Checking for updates…</source>
        <translation>جارٍ التحقق من وجود تحديثات…</translation>
    </message>
    <message>
        <source>You&apos;re up to date.</source>
        <translation>لديك أحدث إصدار.</translation>
    </message>
    <message>
        <source>Tovani %1 is available</source>
        <extracomment>%1 is the version number of the newer release</extracomment>
        <translation>يتوفر Tovani %1</translation>
    </message>
    <message>
        <source>Downloading Tovani %1…</source>
        <extracomment>%1 is the version number of the newer release</extracomment>
        <translation>جارٍ تنزيل Tovani %1…</translation>
    </message>
    <message>
        <source>Tovani %1 is ready</source>
        <extracomment>%1 is the version number of the downloaded release</extracomment>
        <translation>Tovani %1 جاهز</translation>
    </message>
    <message>
        <source>The update could not be completed</source>
        <translation>تعذّر إكمال التحديث</translation>
    </message>
    <message>
        <source>Tovani %1 is the newest version.</source>
        <extracomment>%1 is the version number of the running program</extracomment>
        <translation>Tovani %1 هو أحدث إصدار.</translation>
    </message>
    <message>
        <source>You have %1.</source>
        <extracomment>%1 is the version number of the running program</extracomment>
        <translation>لديك الإصدار %1.</translation>
    </message>
    <message>
        <source>The download was verified and saved as %1.</source>
        <extracomment>%1 is the path of the downloaded file</extracomment>
        <translation>تم التحقق من الملف المنزَّل وحُفظ باسم %1.</translation>
    </message>
    <message>
        <source>Release notes</source>
        <translation>ملاحظات الإصدار</translation>
    </message>
    <message>
        <source>Later</source>
        <extracomment>Puts the offered update off</extracomment>
        <translation>لاحقًا</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Download</source>
        <extracomment>Downloads the offered update</extracomment>
        <translation>تنزيل</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>Opens the downloaded update</extracomment>
        <translation>فتح</translation>
    </message>
</context>
</TS>
