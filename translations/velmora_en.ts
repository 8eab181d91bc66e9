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
        <location filename="../ui/fmain.cpp" line="259"/>
        <source>Select drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="264"/>
        <source>Select directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="274"/>
        <source>File filter :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="276"/>
        <source>Type a file&apos;s filter to adjust your selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="281"/>
        <source>Type a file&apos;s filter to adjust your selection or select a filter in the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="308"/>
        <source>Choose files to rename. Make a right click to have contextual menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="331"/>
        <source>Select &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="331"/>
        <source>Select all files in current directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="332"/>
        <source>&amp;Unselect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="332"/>
        <source>Unselect files from current directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="333"/>
        <source>&amp;Invert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="333"/>
        <source>Invert selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="334"/>
        <source>S&amp;tep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="334"/>
        <source>Enter a step value for selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="335"/>
        <source>&amp;Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="335"/>
        <source>Start renaming files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="336"/>
        <source>&amp;Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="336"/>
        <source>Preview what file names will be</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="337"/>
        <source>Rename ma&amp;nually</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="338"/>
        <source>  Enables you to rename files manually</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="350"/>
        <source>See options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="352"/>
        <location filename="../ui/fmain.cpp" line="729"/>
        <source>Undo file not active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="353"/>
        <location filename="../ui/fmain.cpp" line="725"/>
        <source>Log file not active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="354"/>
        <location filename="../ui/fmain.cpp" line="727"/>
        <source>Batch file not active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="359"/>
        <source>Click to change Velmora&apos;s position, hold Shift key to recentre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="527"/>
        <source>&amp;Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="528"/>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="531"/>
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
        <location filename="../ui/fmain.cpp" line="551"/>
        <source>&amp;Add this directory to your favourites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="553"/>
        <source>Organize your favourites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="564"/>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="565"/>
        <source>&amp;Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="568"/>
        <source>&amp;About ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="585"/>
        <source>Informations from program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="586"/>
        <source>Curently traited file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="587"/>
        <source>Number of files in directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="588"/>
        <source>Number of files you have selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="589"/>
        <source>system&apos;s date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="590"/>
        <source>system&apos;s time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="661"/>
        <source>Velmora could not add itself to the file manager&apos;s menu (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="671"/>
        <source>Velmora could not write the link to its home page (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="724"/>
        <source>Log file active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="726"/>
        <source>Batch file active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="728"/>
        <source>Undo file active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="849"/>
        <source>Error - This drive is unavailable !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="860"/>
        <source>it does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="865"/>
        <source>The directory %1 cannot be opened: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="906"/>
        <source>The directory %1 no longer exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="1054"/>
        <source>Enter step for selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="1054"/>
        <location filename="../ui/fmain.cpp" line="1057"/>
        <source>Step</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="1059"/>
        <source>The step must be a whole number from 1 to 32767.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="1104"/>
        <source>You must select files before renaming them !</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="1121"/>
        <source>Rename </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="1122"/>
        <source>File %1/%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="1132"/>
        <source>%1 keeps its name: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="1142"/>
        <location filename="../ui/fmainRun.cpp" line="185"/>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmain.cpp" line="1156"/>
        <source>This directory is already in your favourites</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmainRun.cpp" line="159"/>
        <source>Stopping before the next file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmainRun.cpp" line="165"/>
        <source>Stopping: the run stops when &quot;%1&quot; ends.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ui/fmainRun.cpp" line="187"/>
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
