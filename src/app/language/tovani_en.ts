<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>SessionHolders</name>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <extracomment>%1 is the phrase of the first holder (&quot;while Firefox runs&quot;), %n how many others hold the session.</extracomment>
        <translation>
            <numerusform>%1 and %n more</numerusform>
            <numerusform>%1 and %n more</numerusform>
        </translation>
    </message>
</context>
</TS>
