/*
 * Builds a sorted keyword table from a resource text list at the first lookup and searches it by
 * word. Clearing the table and its flag together makes the next lookup build it again.
 */
#include "model/question_scripts.h"

#include "foundation/text_convert.h"
#include "ui/resource_file.h"

namespace kelvor {

ScriptKeywordsState ScriptKeywords;

void LoadScriptKeywords() {
  if (ScriptKeywords.Loaded) return;
  FreeListNodes(ScriptKeywords.Keywords);
  ResourceItem item = LoadResource(ScriptKeywordList);
  for (const PickListNode& n : item.TextList.Nodes)
    AddPickItem(UpperStr(GetWord(n.Text.value_or(""), 1)), ScriptKeywords.Keywords, n.Id, false);
  // FindPickTextSorted relies on this order, so the list must be sorted before the flag is set.
  SortPickList(ScriptKeywords.Keywords, false, true);
  ScriptKeywords.Loaded = true;
}

int32_t FindScriptKeyword(const std::string& keyword) {
  LoadScriptKeywords();
  int32_t pos = 0;
  uint16_t id = 0;
  FindPickTextSorted(keyword, ScriptKeywords.Keywords, pos, id);
  return pos == 0 ? 0 : id;
}

void ScriptKeywordsInit() {
  FreeListNodes(ScriptKeywords.Keywords);
  ScriptKeywords.Loaded = false;
}

}  // namespace kelvor
