<?xml version="1.0" encoding="utf-8"?>
<!--
  Body template of the home page of a restaurants site: the page's text,
  a card for each restaurant below it with its photo, town and opening
  hours, then cards of the other pages below it, then the page's closing
  text.
-->
<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
    xmlns:tolvex="urn:tolvex:xml-generation"
    exclude-result-prefixes="tolvex">

  <!-- The restaurants directly below this page, and the other pages. -->
  <tolvex:xml-generation-rule><TagName>Restaurants</TagName><Action>Childs</Action><ItemId>currenttree</ItemId><ItemType>Restaurant</ItemType><ClassXmlTag>CommonNames</ClassXmlTag><ClassXmlTag>CommonWebPage</ClassXmlTag><ClassXmlTag>Restaurant</ClassXmlTag><ItemTagName>Entry</ItemTagName></tolvex:xml-generation-rule>
  <tolvex:xml-generation-rule><TagName>SubPages</TagName><Action>Childs</Action><ItemId>currenttree</ItemId><ClassXmlTag>CommonNames</ClassXmlTag><ClassXmlTag>CommonWebPage</ClassXmlTag><ItemTagName>Entry</ItemTagName></tolvex:xml-generation-rule>

  <xsl:key name="restaurant-entry" match="Restaurants/Entry" use="CommonNames/@TreeItemId"/>

  <xsl:template name="body">
    <xsl:call-template name="page-heading"/>
    <xsl:call-template name="page-text"><xsl:with-param name="part">top</xsl:with-param></xsl:call-template>
    <xsl:variable name="restaurants" select="$page-root/Restaurants/Entry[CommonNames][not(CommonWebPage/NotVisible = 1)]"/>
    <xsl:if test="$restaurants">
      <xsl:variable name="title"><xsl:call-template name="section-heading"><xsl:with-param name="id">restaurants-title</xsl:with-param><xsl:with-param name="res">restaurants</xsl:with-param></xsl:call-template></xsl:variable>
      <section class="section">
        <xsl:if test="string($title)"><xsl:attribute name="aria-labelledby">restaurants-title</xsl:attribute></xsl:if>
        <xsl:copy-of select="$title"/>
        <ul class="cards">
          <xsl:for-each select="$restaurants">
            <xsl:variable name="r" select="Restaurant"/>
            <xsl:variable name="own-name"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$r/RestaurantName"/></xsl:call-template></xsl:variable>
            <xsl:variable name="hours"><xsl:call-template name="text"><xsl:with-param name="nodes" select="$r/OpeningHours"/></xsl:call-template></xsl:variable>
            <xsl:call-template name="card">
              <xsl:with-param name="href"><xsl:call-template name="page-url"><xsl:with-param name="id" select="CommonNames/@TreeItemId"/></xsl:call-template></xsl:with-param>
              <xsl:with-param name="title">
                <xsl:choose>
                  <xsl:when test="normalize-space($own-name)"><xsl:value-of select="$own-name"/></xsl:when>
                  <xsl:otherwise><xsl:call-template name="text"><xsl:with-param name="nodes" select="CommonNames/ItemName"/></xsl:call-template></xsl:otherwise>
                </xsl:choose>
              </xsl:with-param>
              <xsl:with-param name="picture" select="$r/RestaurantPhoto[Image]"/>
              <xsl:with-param name="text" select="normalize-space(concat($r/AddressCity, substring(' &#183; ', 1, 3 * (normalize-space($r/AddressCity) != '' and normalize-space($hours) != '')), $hours))"/>
              <xsl:with-param name="heading"><xsl:choose><xsl:when test="string($title)">h3</xsl:when><xsl:otherwise>h2</xsl:otherwise></xsl:choose></xsl:with-param>
              <xsl:with-param name="placeholder" select="true()"/>
            </xsl:call-template>
          </xsl:for-each>
        </ul>
      </section>
    </xsl:if>
    <xsl:variable name="others" select="$page-root/SubPages/Entry[CommonNames][not(CommonWebPage/NotVisible = 1)][not(key('restaurant-entry', CommonNames/@TreeItemId))]"/>
    <xsl:if test="$others">
      <section class="section" aria-labelledby="subpages-title">
        <h2 id="subpages-title" class="section-title"><xsl:call-template name="res"><xsl:with-param name="id">section-navigation</xsl:with-param></xsl:call-template></h2>
        <ul class="cards">
          <xsl:for-each select="$others">
            <xsl:call-template name="card">
              <xsl:with-param name="href"><xsl:call-template name="page-url"><xsl:with-param name="id" select="CommonNames/@TreeItemId"/></xsl:call-template></xsl:with-param>
              <xsl:with-param name="title"><xsl:call-template name="text"><xsl:with-param name="nodes" select="CommonNames/ItemName"/></xsl:call-template></xsl:with-param>
              <xsl:with-param name="text"><xsl:call-template name="text"><xsl:with-param name="nodes" select="CommonWebPage/MetaDescription"/></xsl:call-template></xsl:with-param>
              <xsl:with-param name="heading">h3</xsl:with-param>
            </xsl:call-template>
          </xsl:for-each>
        </ul>
      </section>
    </xsl:if>
    <xsl:call-template name="page-text"><xsl:with-param name="part">bottom</xsl:with-param></xsl:call-template>
  </xsl:template>

</xsl:stylesheet>
