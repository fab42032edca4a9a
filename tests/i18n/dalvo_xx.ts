<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A made-up language with a few messages, each under the context the
     client's catalogue gives it, to see them translated where they are shown. -->
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>dalvo::DebugLogView</name>
    <message>
        <source>1 line was cut; it ends with its full length.</source>
        <translation>Eine Zeile wurde gekürzt.</translation>
    </message>
    <message numerus="yes">
        <source>%n lines were cut; each ends with its full length.</source>
        <translation>
            <numerusform>%n Zeile wurde gekürzt.</numerusform>
            <numerusform>%n Zeilen wurden gekürzt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>dalvo::IrrigationZoneRow</name>
    <message>
        <source>Idle</source>
        <translation>Ruht</translation>
    </message>
</context>
</TS>
