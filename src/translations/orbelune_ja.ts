<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>IniFile</name>
    <message>
        <source>it is not a plain settings file of at most 1 MB</source>
        <translation>1 MB 以下の通常の設定ファイルではありません</translation>
    </message>
    <message>
        <source>no working copy could be made in the temporary folder</source>
        <translation>一時フォルダーに作業用のコピーを作成できませんでした</translation>
    </message>
    <message>
        <source>writing it failed (is the disk full?)</source>
        <translation>書き込みに失敗しました (ディスクがいっぱいではありませんか?)</translation>
    </message>
    <message>
        <source>its lock file is held by another program</source>
        <translation>ロックファイルを別のプログラムが保持しています</translation>
    </message>
    <message>
        <source>reading it failed (%1)</source>
        <extracomment>%1 is the system&apos;s reason, such as &quot;Permission denied&quot;.</extracomment>
        <translation>読み取りに失敗しました (%1)</translation>
    </message>
    <message>
        <source>it holds no text</source>
        <translation>テキストが含まれていません</translation>
    </message>
</context>
<context>
    <name>QtAbout</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Written by Dr. Maravelt</source>
        <translation>作者: Maravelt 博士</translation>
    </message>
    <message>
        <source>&quot;I don&apos;t see much evidence of an equity bubble.&quot;</source>
        <translation>「株式バブルの兆候はあまり見られない。」</translation>
    </message>
</context>
<context>
    <name>QtBubbles</name>
    <message>
        <source>the system names no folder for your settings</source>
        <translation>システムが設定用のフォルダーを示していません</translation>
    </message>
</context>
<context>
    <name>QtSettings</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Running on </source>
        <extracomment>Followed by the system&apos;s name, such as &quot;Windows 10 Version 2009&quot;.</extracomment>
        <translation>動作環境: </translation>
    </message>
    <message>
        <source> using %1 threads.</source>
        <extracomment>Follows the system&apos;s name; %1 is the number of logical processors.</extracomment>
        <translation>、スレッド数 %1。</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>Live preview of the bubbles with these settings.</source>
        <translation>この設定で描かれる泡のライブ プレビューです。</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>色:</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>背景色</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>モード:</translation>
    </message>
    <message>
        <source>Composition mode</source>
        <translation>合成モード</translation>
    </message>
    <message>
        <source>Contouring</source>
        <translation>輪郭線</translation>
    </message>
    <message>
        <source>Opaque white rims around the bubbles.</source>
        <translation>泡の周りに不透明な白い縁を描きます。</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>バージョン情報...</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>設定は保存されませんでした</translation>
    </message>
    <message>
        <source>Your changes could not be saved to %1.</source>
        <translation>変更を %1 に保存できませんでした。</translation>
    </message>
    <message>
        <source>How the bubbles combine with the background and with each other.</source>
        <translation>泡を背景や泡どうしとどのように合成するかを指定します。</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on this background color.</source>
        <translation>%1 では、この背景色の上に何も表示されません。</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on an opaque background while Contouring is on.</source>
        <translation>[輪郭線] がオンのとき、%1 では不透明な背景の上に何も表示されません。</translation>
    </message>
    <message>
        <source>%1 draws nothing visible on an opaque background.</source>
        <translation>%1 では、不透明な背景の上に何も表示されません。</translation>
    </message>
    <message>
        <source>Build date unknown</source>
        <translation>ビルド日不明</translation>
    </message>
    <message>
        <source>dddd, d MMMM yyyy</source>
        <comment>QDate::toString() pattern</comment>
        <translation>yyyy年M月d日 dddd</translation>
    </message>
    <message>
        <source>Built today, %1</source>
        <translation>ビルド日: %1 (今日)</translation>
    </message>
    <message>
        <source>Built yesterday, %1</source>
        <translation>ビルド日: %1 (昨日)</translation>
    </message>
    <message>
        <source>Built on %1, %2 days ago</source>
        <translation>ビルド日: %1 (%2 日前)</translation>
    </message>
    <message>
        <source>Recommended tune</source>
        <translation>おすすめの曲</translation>
    </message>
    <message>
        <source>%1.</source>
        <extracomment>Ends the sentence that gives the reason.</extracomment>
        <translation>%1。</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The saver shows only black until it can be read or a change is saved here.</source>
        <translation>%1 を使用できません: %2。読み取れるようになるか、ここで変更を保存するまで、スクリーンセーバーは黒一色になります。</translation>
    </message>
    <message>
        <source>Settings saved</source>
        <translation>設定を保存しました</translation>
    </message>
    <message>
        <source>Your changes were saved to %1.</source>
        <translation>変更を %1 に保存しました。</translation>
    </message>
    <message>
        <source>The settings you did not change keep the values that file holds now, or their defaults where it holds none.</source>
        <translation>変更していない設定は、そのファイルに現在ある値を保持します。値がない設定は既定値になります。</translation>
    </message>
    <message>
        <source>The settings you did not change have their defaults, since %1 could not be read.</source>
        <translation>%1 を読み取れなかったため、変更していない設定は既定値になっています。</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2. The saver shows only black until a change is saved here: the change then goes into a new file in its place, with the defaults for the rest, and the old file is kept as %3.</source>
        <translation>%1 を使用できません: %2。ここで変更を保存するまで、スクリーンセーバーは黒一色になります。保存すると、変更はその場所の新しいファイルに書き込まれ、残りの設定は既定値になり、元のファイルは %3 として残されます。</translation>
    </message>
    <message>
        <source>The settings you did not change have their defaults. The old file, which could not be used, is kept as %1.</source>
        <translation>変更していない設定は既定値になっています。使用できなかった元のファイルは %1 として残されています。</translation>
    </message>
    <message>
        <source>Its old text, which could not be edited in place, is kept as %1.</source>
        <translation>その場で編集できなかった元の内容は %1 として残されています。</translation>
    </message>
</context>
<context>
    <name>SettingsLocation</name>
    <message>
        <source>its folder does not exist</source>
        <translation>ファイルのフォルダーが存在しません</translation>
    </message>
    <message>
        <source>something other than a file is in its place</source>
        <translation>その場所にファイル以外のものがあります</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made: %2 is not a folder</source>
        <translation>フォルダー %1 を作成できません: %2 はフォルダーではありません</translation>
    </message>
    <message>
        <source>unknown error</source>
        <translation>不明なエラー</translation>
    </message>
    <message>
        <source>the folder %1 cannot be made in %2: %3</source>
        <translation>%2 にフォルダー %1 を作成できません: %3</translation>
    </message>
    <message>
        <source>another program has it open</source>
        <translation>別のプログラムが開いています</translation>
    </message>
    <message>
        <source>it is marked read-only</source>
        <translation>読み取り専用に設定されています</translation>
    </message>
</context>
</TS>
