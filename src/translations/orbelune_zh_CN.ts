<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>IniFile</name>
    <message>
        <source>it is not a plain settings file of at most 1 MB</source>
        <translation>该文件不是不超过 1 MB 的普通设置文件</translation>
    </message>
    <message>
        <source>no working copy could be made in the temporary folder</source>
        <translation>无法在临时文件夹中创建工作副本</translation>
    </message>
    <message>
        <source>writing it failed (is the disk full?)</source>
        <translation>写入失败（磁盘是否已满？）</translation>
    </message>
    <message>
        <source>its lock file is held by another program</source>
        <translation>其锁定文件被另一个程序占用</translation>
    </message>
    <message>
        <source>reading it failed (%1)</source>
        <extracomment>%1 is the system&apos;s reason, such as &quot;Permission denied&quot;.</extracomment>
        <translation>读取失败（%1）</translation>
    </message>
    <message>
        <source>it holds no text</source>
        <translation>其中不含文本</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Written by Dr. Maravelt</source>
        <translation>作者：Maravelt 博士</translation>
    </message>
    <message>
        <source>&quot;I don&apos;t see much evidence of an equity bubble.&quot;</source>
        <translation>“我没看到多少股市泡沫的迹象。”</translation>
    </message>
</context>
<context>
    <name>QtBubbles</name>
    <message>
        <source>the system names no folder for your settings</source>
        <translation>系统未指定用于保存设置的文件夹</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Running on </source>
        <extracomment>Followed by the system&apos;s name, such as &quot;Windows 10 Version 2009&quot;.</extracomment>
        <translation>运行于 </translation>
    </message>
    <message>
        <source> using %1 threads.</source>
        <extracomment>Follows the system&apos;s name; %1 is the number of logical processors.</extracomment>
        <translation>，使用 %1 个线程。</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>Live preview of the bubbles with these settings.</source>
        <translation>使用这些设置的气泡实时预览。</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>颜色：</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>背景颜色</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>模式：</translation>
    </message>
    <message>
        <source>Composition mode</source>
        <translation>混合模式</translation>
    </message>
    <message>
        <source>Contouring</source>
        <translation>轮廓</translation>
    </message>
    <message>
        <source>Opaque white rims around the bubbles.</source>
        <translation>在气泡周围绘制不透明的白色边缘。</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>关于...</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>设置未保存</translation>
    </message>
    <message>
        <source>Your changes could not be saved to %1.</source>
        <translation>无法将更改保存到 %1。</translation>
    </message>
    <message>
        <source>How the bubbles combine with the background and with each other.</source>
        <translation>气泡与背景以及气泡之间的混合方式。</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on this background color.</source>
        <translation>%1 在此背景颜色上不会绘制任何可见内容。</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on an opaque background while Contouring is on.</source>
        <translation>启用“轮廓”时，%1 在不透明背景上不会绘制任何可见内容。</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on an opaque background.</source>
        <translation>%1 在不透明背景上不会绘制任何可见内容。</translation>
    </message>
    <message>
        <source>Build date unknown</source>
        <translation>构建日期未知</translation>
    </message>
    <message>
        <source>dddd, d MMMM yyyy</source>
        <comment>QDate::toString() pattern</comment>
        <translation>yyyy年M月d日 dddd</translation>
    </message>
    <message>
        <source>Built today, %1</source>
        <translation>构建于 %1（今天）</translation>
    </message>
    <message>
        <source>Built yesterday, %1</source>
        <translation>构建于 %1（昨天）</translation>
    </message>
    <message>
        <source>Built on %1, %2 days ago</source>
        <translation>构建于 %1（%2 天前）</translation>
    </message>
    <message>
        <source>Recommended tune</source>
        <translation>推荐曲目</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>Ends the sentence that gives the reason.</extracomment>
        <translation>%1。</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The saver shows only black until it can be read or a change is saved here.</source>
        <translation>无法使用 %1：%2。在能够读取该文件或在此保存更改之前，屏幕保护程序只显示黑色。</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>设置已保存</translation>
    </message>
    <message>
        <source>Your changes were saved to %1.</source>
        <translation>更改已保存到 %1。</translation>
    </message>
    <message>
        <source>The settings you did not change keep the values that file holds now, or their defaults where it holds none.</source>
        <translation>您未更改的设置保留该文件当前的值；文件中没有的设置使用默认值。</translation>
    </message>
    <message>
        <source>The settings you did not change have their defaults, since %1 could not be read.</source>
        <translation>由于无法读取 %1，您未更改的设置使用默认值。</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The saver shows only black until a change is saved here: the change then goes into a new file in its place, with the defaults for the rest, and the old file is kept as %3.</source>
        <translation>无法使用 %1：%2。在此保存更改之前，屏幕保护程序只显示黑色；保存后，更改会写入原位置的新文件，其余设置使用默认值，旧文件保留为 %3。</translation>
    </message>
    <message>
        <source>The settings you did not change have their defaults. The old file, which could not be used, is kept as %1.</source>
        <translation>您未更改的设置使用默认值。无法使用的旧文件保留为 %1。</translation>
    </message>
    <message>
        <source>Its old text, which could not be edited in place, is kept as %1.</source>
        <translation>无法就地编辑的旧内容保留为 %1。</translation>
    </message>
</context>
<context>
    <name>SettingsLocation</name>
    <message>
        <source>its folder does not exist</source>
        <translation>文件所在的文件夹不存在</translation>
    </message>
    <message>
        <source>something other than a file is in its place</source>
        <translation>该位置上存在的不是文件</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made: %2 is not a folder</source>
        <translation>无法创建文件夹 %1：%2 不是文件夹</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made in %2: %3</source>
        <translation>无法在 %2 中创建文件夹 %1：%3</translation>
    </message>
    <message>
        <source>another program has it open</source>
        <translation>另一个程序正在使用它</translation>
    </message>
    <message>
        <source>it is marked read-only</source>
        <translation>它被标记为只读</translation>
    </message>
</context>
</TS>
