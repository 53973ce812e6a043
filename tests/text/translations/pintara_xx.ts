<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="xx" sourcelanguage="it">
<context>
    <name>TMenuGEN</name>
    <message>
        <source>Apri</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>geo</name>
    <message>
        <source>il &quot;formato&quot; &lt;N&gt; &amp; l&apos;altro</source>
        <translation>the &quot;format&quot; &lt;N&gt; &amp; the other</translation>
    </message>
    <message>
        <source>non ancora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>.</source>
        <comment>separatore delle migliaia</comment>
        <translation>,</translation>
    </message>
</context>
<context>
    <name>kml</name>
    <message>
        <source>due
righe</source>
        <translation>two
lines</translation>
    </message>
</context>
</TS>
