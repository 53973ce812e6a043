<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="yy" sourcelanguage="it">
<context>
    <name>TMenuGEN</name>
    <message>
        <source>Apri</source>
        <translation>Open</translation>
    </message>
</context>
</TS>
