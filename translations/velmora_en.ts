<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>FileListModel</name>
    <message>
        <location filename="../ui/FileListModel.cpp" line="55"/>
        <source>Keeps its name: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="59"/>
        <source>%1 is taken: the file gets the next free name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="62"/>
        <source>Hidden: the new name begins with &quot;.&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="65"/>
        <source>Unchanged: the rules give the name it has</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="167"/>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="167"/>
        <source>New name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/FileListModel.cpp" line="169"/>
        <source>The name each selected file gets with the rules as they stand</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreviewTableModel</name>
    <message>
        <location filename="../ui/preview.cpp" line="26"/>
        <source>kept: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/preview.cpp" line="29"/>
        <source>unchanged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/preview.cpp" line="31"/>
        <source>%1 is taken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/preview.cpp" line="33"/>
        <source>hidden: begins with &quot;.&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/preview.cpp" line="95"/>
        <source>Old name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/preview.cpp" line="97"/>
        <source>New name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/preview.cpp" line="99"/>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RuleEditor</name>
    <message>
        <location filename="../ui/RuleEditor.cpp" line="534"/>
        <source>Sample </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/RuleEditor.cpp" line="538"/>
        <source>Sample of what prefix will be</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/RuleEditor.cpp" line="540"/>
        <source>Sample of what extension will be</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StatusBar</name>
    <message>
        <location filename="../ui/StatusBar.cpp" line="29"/>
        <source>Informations from program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/StatusBar.cpp" line="30"/>
        <source>Curently traited file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/StatusBar.cpp" line="31"/>
        <source>Number of files in directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/StatusBar.cpp" line="32"/>
        <source>Number of files you have selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/StatusBar.cpp" line="33"/>
        <source>system&apos;s date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/StatusBar.cpp" line="34"/>
        <source>system&apos;s time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetPrompt</name>
    <message>
        <location filename="../ui/WidgetPrompt.cpp" line="94"/>
        <source>S&amp;top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/WidgetPrompt.cpp" line="97"/>
        <source>Rename no more files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/WidgetPrompt.cpp" line="99"/>
        <source>Keep this file&apos;s name</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>doptions</name>
    <message>
        <location filename="../ui/doptions.cpp" line="110"/>
        <source>Create a shell script instead of renaming files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>fmain</name>
    <message>
        <location filename="../ui/fmain.cpp" line="261"/>
        <source>Select drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="266"/>
        <source>Select directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="276"/>
        <source>File filter :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="278"/>
        <source>Type a file&apos;s filter to adjust your selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="283"/>
        <source>Type a file&apos;s filter to adjust your selection or select a filter in the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="310"/>
        <source>Choose files to rename. Make a right click to have contextual menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="332"/>
        <source>Select &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="332"/>
        <source>Select all files in current directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="333"/>
        <source>&amp;Unselect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="333"/>
        <source>Unselect files from current directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="334"/>
        <source>&amp;Invert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="334"/>
        <source>Invert selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="335"/>
        <source>S&amp;tep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="335"/>
        <source>Enter a step value for selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="336"/>
        <source>&amp;Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="336"/>
        <source>Start renaming files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="337"/>
        <source>&amp;Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="337"/>
        <source>Preview what file names will be</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="338"/>
        <source>Rename ma&amp;nually</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="339"/>
        <source>  Enables you to rename files manually</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="351"/>
        <source>See options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="353"/>
        <location filename="../ui/fmain.cpp" line="682"/>
        <source>Undo file not active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="354"/>
        <location filename="../ui/fmain.cpp" line="680"/>
        <source>Log file not active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="355"/>
        <location filename="../ui/fmain.cpp" line="681"/>
        <source>Batch file not active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="360"/>
        <source>Click to change Velmora&apos;s position, hold Shift key to recentre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="529"/>
        <source>&amp;Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="530"/>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="532"/>
        <source>&amp;Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="535"/>
        <source>&amp;Undo last rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="539"/>
        <source>Change file&apos;s date and time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="542"/>
        <source>Change files attributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="546"/>
        <source>&amp;Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="549"/>
        <source>&amp;Your Favourites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="550"/>
        <source>&amp;Add this directory to your favourites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="552"/>
        <source>Organize your favourites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="563"/>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="564"/>
        <source>&amp;Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="567"/>
        <source>&amp;About ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="619"/>
        <source>Velmora could not add itself to the file manager&apos;s menu (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="628"/>
        <source>Velmora could not write the link to its home page (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="680"/>
        <source>Log file active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="681"/>
        <source>Batch file active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="682"/>
        <source>Undo file active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="802"/>
        <source>Error - This drive is unavailable !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="813"/>
        <source>it does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="818"/>
        <source>The directory %1 cannot be opened: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="860"/>
        <source>The directory %1 no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="1007"/>
        <source>Enter step for selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="1007"/>
        <location filename="../ui/fmain.cpp" line="1010"/>
        <source>Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="1012"/>
        <source>The step must be a whole number from 1 to 32767.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="1057"/>
        <source>You must select files before renaming them !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="1069"/>
        <source>Rename </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="1070"/>
        <source>File %1/%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="1081"/>
        <location filename="../ui/fmainRun.cpp" line="191"/>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="1096"/>
        <source>This directory is already in your favourites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmainRun.cpp" line="173"/>
        <source>Stopping before the next file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmainRun.cpp" line="178"/>
        <source>Stopping: the run stops when &quot;%1&quot; ends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmainRun.cpp" line="193"/>
        <source>Stopped</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>preview</name>
    <message>
        <location filename="../ui/preview.cpp" line="110"/>
        <location filename="../ui/preview.cpp" line="129"/>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/preview.cpp" line="131"/>
        <source>The name each selected file would get; Ctrl+C copies the selected lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/preview.cpp" line="133"/>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/preview.cpp" line="141"/>
        <source>&amp;Ok</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
