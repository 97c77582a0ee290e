#include "ControllerAloneFixture.h"
#include "EditorFixture.h"
#include "capture/ClipRestore.h"
#include "foundation/ClipDataFile.h"
#include "gui/shell/ClosePolicy.h"
#include "gui/texteditor/ClipEditor.h"
#include "gui/texteditor/ClipTextBox.h"
#include "gui/texteditor/EditorController.h"
#include "safety/EncryptionSession.h"
#include "texteditor/TextSearch.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The clip text editor's controller over a real data folder, with a plain window as its owner and the
// close rules it keeps informed, without the main window.
class EditorControllerAlone : public ControllerAloneFixture
{
protected:
    QString savedText(int sheet, int cell) const
    {
        return readClipText(readFile(store.paths().files(sheet, cell).data));
    }

    EncryptionSession encryption {files, dataFolder()};
    AnsweringPrompts prompts;
    ClipRestore restore {clipboard, formats, files, context.options, dataFolder(), root.path(), {}};
    SearchState search;
    CloseState closeState;
    EditorController editors {context,
                              EditorController::Engines {store, encryption, prompts, restore, formats, watcher, search},
                              window,
                              closeState,
                              clipboard};
};

} // namespace

TEST_F(EditorControllerAlone, AnOpenEditHoldsTheCloseAndExplainsARefusalUntilItIsSaved)
{
    writeClipAndShow(0, 2, QStringLiteral("first draft"));

    editors.edit({CellArea::Library, 2}, EditKind::Edit);
    ClipEditor* editor = editors.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parentWidget(), &window);
    EXPECT_TRUE(closeState.editorHasUnsavedEdit);
    EXPECT_EQ(editor->textBox()->toPlainText(), QStringLiteral("first draft"));

    editors.explainRefusedClose();
    EXPECT_EQ(messages.warnings, QStringList({EditorController::CloseRefusedText}));

    editor->textBox()->setPlainText(QStringLiteral("second draft"));
    editor->save();
    EXPECT_EQ(savedText(0, 2), QStringLiteral("second draft"));
    EXPECT_FALSE(editors.isOpen());
    EXPECT_FALSE(closeState.editorHasUnsavedEdit);

    // Once the edit is over a refused close is not the editor's to explain.
    editors.explainRefusedClose();
    EXPECT_EQ(messages.warnings.size(), 1);
}
